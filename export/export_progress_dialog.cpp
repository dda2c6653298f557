/*
 * Shows the progress of an export in a modal window and turns its button presses into request
 * signals. The clock, file opening, clipboard and delayed calls all come through the Services
 * functions, so the window itself touches the system only through Qt widgets and its own repeating
 * timer. Pause and resume are a round trip: a click only emits a signal, and the state and label
 * change when set_paused is called. The finished flag decides whether closing is allowed or
 * becomes a cancel request, and mark_completed, show_error and accept set it. The elapsed time is
 * worked out from the clock, the start, the total paused time and the start of the current pause.
 */
#include "export/export_progress_dialog.h"

#include "i18n/localization.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora {

namespace {
constexpr int ELAPSED_REFRESH_MS = 500;
constexpr int COPY_FEEDBACK_MS = 1500;
// set_output_path compares incoming paths with this source word, so a caller passing it gets the
// same display as for an empty path.
const QString UNSET = QStringLiteral("未設定");

// The width is a minimum: 7 becomes "07", while 123 stays "123".
QString two_digits(long long value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
}  // namespace

ExportDialog::Services ExportDialog::default_services() {
    Services services;
    services.monotonic_clock = [] {
        // The steady clock does not jump when the system time is changed, which would otherwise
        // distort the elapsed time.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    };
    services.open_file = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    services.set_clipboard_text = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    };
    services.schedule = [](int delay_ms, std::function<void()> action) { QTimer::singleShot(delay_ms, std::move(action)); };
    return services;
}

// The functions in services are called without a check for empty, monotonic_clock already in this
// constructor, so a caller supplying its own must fill in all of them.
ExportDialog::ExportDialog(::QWidget *parent, Services services) : ui::QDialog(parent), _services(std::move(services)) {
    setWindowTitle(QStringLiteral("書き出し中"));
    setObjectName(QStringLiteral("exportProgressDialog"));
    resize(620, 230);
    setMinimumSize(520, 220);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    _title = new ui::QLabel(this);
    _title->setObjectName(QStringLiteral("exportProgressTitle"));
    _title->setWordWrap(true);
    _progress = new QProgressBar(this);
    // A range of 0 to 0 is Qt's busy indicator, shown until the first percentage arrives.
    _progress->setRange(0, 0);
    _progress->setTextVisible(true);
    _elapsed = new ui::QLabel(this);
    _elapsed->setObjectName(QStringLiteral("exportProgressMeta"));
    _output = new ui::QLabel(this);
    _output->setObjectName(QStringLiteral("exportProgressMeta"));
    _output->setWordWrap(true);
    _output->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text keeps Qt from reading characters such as "<" or "&" in a path as markup.
    _output->setTextFormat(Qt::PlainText);
    _details = new ui::QPlainTextEdit(this);
    _details->setObjectName(QStringLiteral("exportErrorDetails"));
    _details->setReadOnly(true);
    _details->hide();
    layout->addWidget(_title);
    layout->addWidget(_progress);
    layout->addWidget(_elapsed);
    layout->addWidget(_output);
    layout->addWidget(_details, 1);

    auto *buttons = new QHBoxLayout;
    _details_button = _make_button(QStringLiteral("詳細を表示"), QStringLiteral("secondaryButton"), false);
    _open_log_button = _make_button(QStringLiteral("ログを開く"), QStringLiteral("secondaryButton"), false);
    _copy_button = _make_button(QStringLiteral("内容をコピー"), QStringLiteral("secondaryButton"), false);
    _pause_button = _make_button(QStringLiteral("一時停止"), QStringLiteral("secondaryButton"), true);
    _cancel_button = _make_button(QStringLiteral("キャンセル"), QStringLiteral("dangerButton"), true);
    _close_button = _make_button(QStringLiteral("閉じる"), QStringLiteral("primaryButton"), false);
    buttons->addWidget(_details_button);
    buttons->addWidget(_open_log_button);
    buttons->addWidget(_copy_button);
    buttons->addStretch(1);
    buttons->addWidget(_pause_button);
    buttons->addWidget(_cancel_button);
    buttons->addWidget(_close_button);
    layout->addLayout(buttons);

    connect(_details_button, &::QPushButton::clicked, this, [this] { _toggle_details(); });
    connect(_open_log_button, &::QPushButton::clicked, this, [this] { _open_log(); });
    connect(_copy_button, &::QPushButton::clicked, this, [this] { _copy_details(); });
    // The handler leaves _paused alone. Until set_paused is called, a second click repeats the
    // same request.
    connect(_pause_button, &::QPushButton::clicked, this, [this] {
        if (_paused) Q_EMIT resume_requested();
        else Q_EMIT pause_requested();
    });
    connect(_cancel_button, &::QPushButton::clicked, this, [this] { Q_EMIT cancel_requested(); });
    connect(_close_button, &::QPushButton::clicked, this, [this] { accept(); });

    set_message(QStringLiteral("書き出しを準備しています"));
    set_output_path({});
    // The start must be stored before the first refresh, which subtracts it from the current clock
    // value.
    _started_at = _services.monotonic_clock();
    refresh_elapsed();
    _elapsed_timer.setInterval(ELAPSED_REFRESH_MS);
    connect(&_elapsed_timer, &QTimer::timeout, this, [this] { refresh_elapsed(); });
    _elapsed_timer.start();
    // The buttons refuse focus, so the dialog takes it and key presses arrive at keyPressEvent.
    setFocus();
}

ui::QPushButton *ExportDialog::_make_button(const QString &text, const QString &object_name, bool visible) {
    auto *button = new ui::QPushButton(text, this);
    button->setObjectName(object_name);
    // The keyboard must never press a button of this dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    // An explicit hide lasts when the dialog is shown, so buttons created with false stay out of
    // sight until show_error reveals them.
    button->setVisible(visible);
    return button;
}

void ExportDialog::set_message(const QString &message) {
    _title->setRawText(velmora::tr_format(QStringLiteral("現在の処理：{0}"), velmora::tr(message.trimmed())));
}

void ExportDialog::set_output_path(const QString &path) {
    const bool unset = path.isEmpty() || path == UNSET;
    // Only the placeholder word is translated; a real path is shown exactly as given.
    _output->setRawText(velmora::tr_format(QStringLiteral("出力先：{0}"), unset ? velmora::tr(UNSET) : path));
    _output->setRawToolTip(unset ? QString() : path);
}

void ExportDialog::set_indeterminate(bool indeterminate) {
    if (indeterminate) _progress->setRange(0, 0);
    else _progress->setRange(0, 100);
}

void ExportDialog::set_paused(bool paused) {
    // The elapsed time is the time spent exporting: a pause holds it.
    const std::chrono::milliseconds now = _services.monotonic_clock();
    // Only the change into a pause records its start, so repeating set_paused(true) does not move
    // it. With a start at 0 ms, a pause at 5000 and a resume at 8000, the total grows by 3000, and
    // at 10000 the label shows 7 seconds.
    if (paused && !_paused) _paused_at = now;
    if (!paused && _paused) _paused_total += std::max(std::chrono::milliseconds(0), now - _paused_at);
    // This must be set before the refresh, which uses it to choose between the held time and the
    // running clock.
    _paused = paused;
    refresh_elapsed();
    _pause_button->setText(paused ? QStringLiteral("再開") : QStringLiteral("一時停止"));
}

void ExportDialog::set_actions_enabled(bool enabled) {
    _pause_button->setEnabled(enabled);
    _cancel_button->setEnabled(enabled);
}

void ExportDialog::set_progress(int percent) {
    // A percentage ends the busy indicator by itself, without a call to set_indeterminate(false).
    if (_progress->maximum() == 0) _progress->setRange(0, 100);
    // QProgressBar ignores values outside its range, so without the clamp a value of 130 would
    // leave the old position instead of showing 100.
    _progress->setValue(std::clamp(percent, 0, 100));
}

void ExportDialog::refresh_elapsed() {
    const std::chrono::milliseconds now = _paused ? _paused_at : _services.monotonic_clock();
    // The pause total holds completed pauses only; the current one is left out by freezing now at
    // _paused_at. A negative result is shown as zero.
    const long long seconds = std::max<long long>(0, (now - _started_at - _paused_total).count() / 1000);
    // Hours are not wrapped at a day. 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5
    // seconds, so "01:02:05".
    _elapsed->setRawText(velmora::tr_format(QStringLiteral("経過時間：{0}:{1}:{2}"), two_digits(seconds / 3600),
                                   two_digits((seconds / 60) % 60), two_digits(seconds % 60)));
}

void ExportDialog::mark_completed(const QString &message) {
    _finished = true;
    // One last refresh before the timer stops, because the label may be up to one interval old.
    refresh_elapsed();
    _elapsed_timer.stop();
    set_message(message);
    set_actions_enabled(false);
}

void ExportDialog::show_error(const QString &summary, const QString &details, const QString &log_path) {
    // This comes first because it stops the timer, unlocks closing and writes a title of its own,
    // which the failure summary below then replaces.
    mark_completed(QStringLiteral("エラーが発生しました"));
    setWindowTitle(QStringLiteral("書き出しエラー"));
    _title->setRawText(velmora::tr_format(QStringLiteral("書き出しに失敗しました。\n概要：{0}"), velmora::tr(summary.trimmed())));
    _error_log_path = log_path;
    _details->setPlainText(details.isEmpty() ? velmora::tr(summary) : velmora::tr(details));
    _details->hide();
    _details_button->setText(QStringLiteral("詳細を表示"));
    _details_button->show();
    _open_log_button->show();
    // The button is visible on every error but can be clicked only when the log exists as a
    // regular file.
    _open_log_button->setEnabled(!_error_log_path.isEmpty() && QFileInfo(_error_log_path).isFile());
    _copy_button->show();
    _pause_button->hide();
    _cancel_button->hide();
    // The close button is created hidden and appears only in this error view.
    _close_button->show();
}

void ExportDialog::_toggle_details() {
    // isHidden reports the box's own hide state, so the toggle also works while the dialog itself
    // is not on screen.
    if (_details->isHidden()) {
        _details->show();
        _details_button->setText(QStringLiteral("詳細を隠す"));
        // The window only grows: 620 x 230 becomes 620 x 420, while 900 x 700 stays. Hiding the
        // details does not shrink it again.
        resize(std::max(width(), 620), std::max(height(), 420));
    } else {
        _details->hide();
        _details_button->setText(QStringLiteral("詳細を表示"));
    }
}

void ExportDialog::_open_log() {
    // Checked again at the click, since the log may have been removed after show_error enabled the
    // button.
    if (_error_log_path.isEmpty() || !QFileInfo(_error_log_path).isFile()) return;
    _services.open_file(_error_log_path);
}

void ExportDialog::_copy_details() {
    // Copies the text as displayed, translation included, even while the box is collapsed.
    _services.set_clipboard_text(_details->toPlainText());
    _copy_button->setText(QStringLiteral("コピーしました"));
    // The dialog may be destroyed before the delay runs out; the QPointer then turns null and the
    // label reset is skipped.
    QPointer<ui::QPushButton> button = _copy_button;
    _services.schedule(COPY_FEEDBACK_MS, [button] {
        if (button) button->setText(QStringLiteral("内容をコピー"));
    });
}

// Unlike reject, this closes the dialog whether or not the export has finished. Setting the flag
// keeps a later close from asking for a cancel.
void ExportDialog::accept() {
    _finished = true;
    _elapsed_timer.stop();
    ui::QDialog::accept();
}

void ExportDialog::reject() {
    if (!_finished) {
        Q_EMIT cancel_requested();
        return;
    }
    _elapsed_timer.stop();
    ui::QDialog::reject();
}

void ExportDialog::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        // Accepting the event stops these keys here. QDialog's own handler would dismiss the
        // dialog on Escape and click a default button on Enter.
        event->accept();
        return;
    default:
        ui::QDialog::keyPressEvent(event);
    }
}

void ExportDialog::closeEvent(QCloseEvent *event) {
    // The title bar's close button goes through reject: before the end it
    // only asks for a cancel and the window stays.
    if (!_finished) {
        event->ignore();
        Q_EMIT cancel_requested();
        return;
    }
    _elapsed_timer.stop();
    // QDialog's handler calls reject for a visible dialog, which goes through because the finished
    // flag is set.
    ui::QDialog::closeEvent(event);
}

}  // namespace velmora
