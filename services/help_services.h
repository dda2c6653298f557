#pragma once
// The addresses of the product's own web pages and the diagnostic summary a
// user can paste into a support request.  The summary is built from plain
// numbers and version words only: it never carries a path, a name or any
// text the user typed.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace velmora {

// The site's root: "https", a host, no path and no trailing slash.
QString official_site_root();

// The site's path segment of a user-interface language ("" for Japanese,
// "en" for any language the site does not have).
QString official_site_language_prefix(const QString &language);

// "<root>/<lang>/<section>/"; raises ValueError for a section other than
// "help", "support" and "licenses".
QString official_site_url(const QString &section, const QString &language);

// True only for a valid "https" address on the official site's host.
bool is_official_site_address(const QUrl &url);

// Everything the summary reports, gathered by the caller.
struct DiagnosticFacts {
    QString ui_language;
    QString session_id;           // the raw environment value; empty gives "direct"
    long long canvas_width = 0;
    long long canvas_height = 0;
    long long fps_num = 1;
    long long fps_den = 1;
    QString timecode_mode = QStringLiteral("NDF");
    long long clip_count = 0;
    long long track_count = 0;
    QString ffmpeg_audit = QStringLiteral("unavailable");  // "pending", "ready" or "unavailable"
};

// The fourteen lines, joined by line feeds without a final one.
QString sanitized_diagnostic_summary(const DiagnosticFacts &facts);

}  // namespace velmora
