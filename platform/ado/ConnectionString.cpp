// The parts of a connection string: its data source, its provider and its mode.

#include "ado/AdoInternal.h"

namespace ado {

namespace {

// Keywords that may follow the data source in a connection string.
const char* const kFollowingKeys[] = {
    ";Mode=", ";Persist Security Info=", ";User ID=", ";Password=", ";Jet OLEDB:", ";Extended Properties=",
};

} // namespace

// Whether a connection string asks for read access only: a Mode that names
// Read and no Write ("Mode=Read", "Mode=Read|Share Deny Write").
bool ReadOnlyMode(const QString& connectionString)
{
    // The mode follows the data source, which may itself hold ";Mode=".
    static const QString key = QStringLiteral(";Mode=");
    const int at = connectionString.lastIndexOf(key, -1, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    const int end = connectionString.indexOf(QLatin1Char(';'), at + 1);
    const QString mode = connectionString.mid(at + key.size(), end < 0 ? -1 : end - at - key.size());
    bool read = false;
    for (const QString& part : mode.split(QLatin1Char('|'))) {
        const QString token = part.trimmed();
        if (token.compare(QStringLiteral("Read"), Qt::CaseInsensitive) == 0)
            read = true;
        else if (token.compare(QStringLiteral("Write"), Qt::CaseInsensitive) == 0
                 || token.compare(QStringLiteral("ReadWrite"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return read;
}

QString DataSourceOf(const QString& connectionString)
{
    static const QString key = QStringLiteral("Data Source=");
    const int at = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    if (start < connectionString.size() && connectionString.at(start) == QLatin1Char('"')) {
        // A doubled quote stands for one quote of the value. The closing quote
        // is the one that ends the string or is followed by the next keyword,
        // so a path holding a single quote is taken whole too.
        auto closesAt = [&connectionString](int q) {
            const QString rest = connectionString.mid(q + 1);
            bool atKey = rest.trimmed().isEmpty();
            for (const char* follow : kFollowingKeys)
                atKey = atKey || rest.startsWith(QString::fromLatin1(follow), Qt::CaseInsensitive);
            return atKey;
        };
        QString value;
        for (int i = start + 1; i < connectionString.size(); ++i) {
            const QChar c = connectionString.at(i);
            if (c == QLatin1Char('"')) {
                if (i + 1 < connectionString.size() && connectionString.at(i + 1) == QLatin1Char('"') && !closesAt(i)) {
                    value += c;
                    ++i;
                    continue;
                }
                if (closesAt(i))
                    return value;
            }
            value += c;
        }
        // No closing quote that ends the value: up to the first quote.
        const int close = connectionString.indexOf(QLatin1Char('"'), start + 1);
        return close < 0 ? connectionString.mid(start + 1) : connectionString.mid(start + 1, close - start - 1);
    }
    int end = connectionString.size();
    for (const char* follow : kFollowingKeys) {
        const int pos = connectionString.indexOf(QString::fromLatin1(follow), start, Qt::CaseInsensitive);
        if (pos >= 0 && pos < end)
            end = pos;
    }
    return connectionString.mid(start, end - start);
}

QString QuoteDataSource(const QString& path)
{
    return QStringLiteral("\"") + QString(path).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QStringLiteral("\"");
}

QString ProviderOf(const QString& connectionString)
{
    // The first part, at the start or after a semicolon, that is "Provider="
    // after blanks; read without a pattern, which the start-up would compile
    // for its first connection.
    static const QLatin1String key("Provider=");
    for (QStringView part : QStringView(connectionString).split(QLatin1Char(';'))) {
        while (!part.isEmpty() && QLatin1String(" \t\n\v\f\r").contains(part.front()))
            part = part.sliced(1);
        if (part.startsWith(key, Qt::CaseInsensitive))
            return part.sliced(key.size()).trimmed().toString();
    }
    return QString();
}

} // namespace ado
