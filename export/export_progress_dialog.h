#pragma once
// The modal dialog a running export batch shows: what is being done, a
// progress bar, the elapsed time and the output path, with pause, resume and
// cancel; when the batch fails it becomes an error view with the summary,
// expandable details, the session log and a copy button.
//
// The dialog does no export work and never cancels by itself: the batch
// runner drives it through its setters and answers its three request
// signals.  Before the batch has finished, every way of closing it (close
// button, Escape) only asks for a cancel.

#include "i18n/localized_qt.h"

#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

#include <QProgressBar>

namespace velmora {

class ExportDialog : public ui::QDialog {
    Q_OBJECT
public:
    // What the dialog asks of the outside world; tests replace them.
    struct Services {
        std::function<std::chrono::milliseconds()> monotonic_clock;  // origin of the elapsed time
        std::function<bool(const QString &path)> open_file;         // the desktop's default application
        std::function<void(const QString &text)> set_clipboard_text;
        std::function<void(int delay_ms, std::function<void()> action)> schedule;  // one-shot timer
    };
    static Services default_services();

    explicit ExportDialog(::QWidget *parent = nullptr, Services services = default_services());

    void set_message(const QString &message);
    void set_output_path(const QString &path);
    void set_indeterminate(bool indeterminate);
    void set_paused(bool paused);
    void set_actions_enabled(bool enabled);
    void set_progress(int percent);
    void mark_completed(const QString &message);
    void show_error(const QString &summary, const QString &details, const QString &log_path = {});

    bool is_paused() const { return _paused; }
    bool is_finished() const { return _finished; }
    // Redraws the elapsed time from the clock (the timer calls it every
    // 500 ms); the time spent paused is left out.
    void refresh_elapsed();

    // The widgets, for the batch runner's tests and the style sheet.
    QProgressBar *progress_bar() const { return _progress; }
    ui::QLabel *title_label() const { return _title; }
    ui::QLabel *elapsed_label() const { return _elapsed; }
    ui::QLabel *output_label() const { return _output; }
    ui::QPlainTextEdit *details_box() const { return _details; }
    ui::QPushButton *details_button() const { return _details_button; }
    ui::QPushButton *open_log_button() const { return _open_log_button; }
    ui::QPushButton *copy_button() const { return _copy_button; }
    ui::QPushButton *pause_button() const { return _pause_button; }
    ui::QPushButton *cancel_button() const { return _cancel_button; }
    ui::QPushButton *close_button() const { return _close_button; }
    QTimer *elapsed_timer() { return &_elapsed_timer; }

public Q_SLOTS:
    void accept() override;
    void reject() override;

Q_SIGNALS:
    void pause_requested();
    void resume_requested();
    void cancel_requested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void _toggle_details();
    void _open_log();
    void _copy_details();
    ui::QPushButton *_make_button(const QString &text, const QString &object_name, bool visible);

    Services _services;
    bool _paused = false;
    bool _finished = false;
    QString _error_log_path;
    std::chrono::milliseconds _started_at{0};
    // Pauses do not count as elapsed time: their total so far, and the start
    // of the one going on.
    std::chrono::milliseconds _paused_total{0};
    std::chrono::milliseconds _paused_at{0};
    QTimer _elapsed_timer;
    QPointer<ui::QLabel> _title;
    QPointer<QProgressBar> _progress;
    QPointer<ui::QLabel> _elapsed;
    QPointer<ui::QLabel> _output;
    QPointer<ui::QPlainTextEdit> _details;
    QPointer<ui::QPushButton> _details_button;
    QPointer<ui::QPushButton> _open_log_button;
    QPointer<ui::QPushButton> _copy_button;
    QPointer<ui::QPushButton> _pause_button;
    QPointer<ui::QPushButton> _cancel_button;
    QPointer<ui::QPushButton> _close_button;
};

}  // namespace velmora
