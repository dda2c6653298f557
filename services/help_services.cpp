/*
 * Builds links into the product's own web site, tests whether an address belongs to it, and
 * formats the plain-text diagnostic summary. The root address feeds both the link builder and the
 * test, so both follow the one host set by VELMORA_RELEASE_HOST at build time. No function keeps
 * changing state; the summary joins the caller's facts with values taken from the build, Qt and
 * the operating system.
 */
#include "services/help_services.h"

#include "core/errors.h"
#include "core/version_info.h"

#include <QSysInfo>
#include <algorithm>

namespace velmora {

QString official_site_root() { return QStringLiteral("https://") + QStringLiteral(VELMORA_RELEASE_HOST); }

QString official_site_language_prefix(const QString &language) {
    static const QList<std::pair<QString, QString>> prefixes = {
        {QStringLiteral("ja"), QString()},         {QStringLiteral("en"), QStringLiteral("en")},
        {QStringLiteral("zh_CN"), QStringLiteral("zh-cn")}, {QStringLiteral("ko"), QStringLiteral("ko")},
        {QStringLiteral("es"), QStringLiteral("es")}, {QStringLiteral("pt_BR"), QStringLiteral("pt-br")},
        {QStringLiteral("fr"), QStringLiteral("fr")}, {QStringLiteral("de"), QStringLiteral("de")},
    };
    for (const auto &[code, prefix] : prefixes)
        if (code == language) return prefix;
    // The match is exact and case-sensitive, so "pt" or "PT_BR" lands here and gets the English
    // pages.
    return QStringLiteral("en");
}

QString official_site_url(const QString &section, const QString &language) {
    static const QStringList sections = {QStringLiteral("help"), QStringLiteral("support"), QStringLiteral("licenses")};
    if (!sections.contains(section)) throw ValueError(QStringLiteral("Unknown official site section: ") + section);
    QString url = official_site_root();
    const QString prefix = official_site_language_prefix(language);
    // Japanese has an empty prefix, so no segment is added: "help" gives the root plus "/help/"
    // for "ja", but the root plus "/zh-cn/help/" for "zh_CN".
    if (!prefix.isEmpty()) url += u'/' + prefix;
    return url + u'/' + section + u'/';
}

bool is_official_site_address(const QUrl &url) {
    const QUrl root(official_site_root());
    // Hosts are compared whole and without regard to letter case, so a subdomain of the official
    // host does not match.
    return url.isValid() && url.scheme().toLower() == QLatin1String("https") && !url.host().isEmpty() &&
           url.host().toLower() == root.host().toLower();
}

QString sanitized_diagnostic_summary(const DiagnosticFacts &facts) {
    const QString session = facts.session_id.trimmed();
    QStringList lines;
    // Negative canvas sizes become 0 and frame rate parts below 1 become 1, so 30000/1001 stays as
    // it is while 0/0 reads "1/1". The timecode text is filled in last, so a "%1" inside it is not
    // taken for a place marker.
    lines << QStringLiteral("Velmora diagnostic summary") << QStringLiteral("version=") + APP_VERSION
          << QStringLiteral("build_id=") + BUILD_ID
          << QStringLiteral("project_format=") + QString::number(PROJECT_FORMAT_VERSION)
          << QStringLiteral("os=") + QSysInfo::productType() + u' ' + QSysInfo::productVersion()
          << QStringLiteral("architecture=") + QSysInfo::currentCpuArchitecture()
          << QStringLiteral("cxx_runtime=") + QString::fromLatin1(__VERSION__)
          << QStringLiteral("qt=") + QString::fromLatin1(qVersion())
          << QStringLiteral("ui_language=") + facts.ui_language
          << QStringLiteral("session_id=") + (session.isEmpty() ? QStringLiteral("direct") : session)
          << QStringLiteral("sequence=%1x%2 %3/%4 %5")
                 .arg(std::max(0LL, facts.canvas_width))
                 .arg(std::max(0LL, facts.canvas_height))
                 .arg(std::max(1LL, facts.fps_num))
                 .arg(std::max(1LL, facts.fps_den))
                 .arg(facts.timecode_mode)
          << QStringLiteral("clips=") + QString::number(facts.clip_count)
          << QStringLiteral("tracks=") + QString::number(facts.track_count)
          << QStringLiteral("ffmpeg_audit=") + facts.ffmpeg_audit;
    return lines.join(u'\n');
}

}  // namespace velmora
