// What moc needs to know of Qt's macros to read a test or benchmark file
// without its includes (cmake/moc_sources_only.sh.in): a raw string inside
// an unexpanded QStringLiteral, or a Q_DECLARE_METATYPE outside a class,
// would otherwise hide the class that follows from moc.
#define QStringLiteral(str) str
#define Q_DECLARE_METATYPE(TYPE)
