// The ".def" import definition files of CImportExcState: a marker line, then key=value
// lines for the mapped fields, the start row, the male text and the two unit flags. Written
// in UTF-8 with the line end CR CR LF that the files have always had; read with any line end.
#include "exchange/ImportExcState.h"

#include <QFile>
#include <QSaveFile>

namespace {
constexpr char kMarker[] = "novagaugeprodefinitions";
constexpr char kLineEnd[] = "\r\r\n";
} // namespace

QString DefinitionValue(const QString &line)
{
    QString trimmed = line;
    while (!trimmed.isEmpty() && trimmed.back().isSpace())
        trimmed.chop(1);
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0 || equals == trimmed.size() - 1)
        return QString();
    return trimmed.mid(equals + 1);
}

void WriteDefinitionLine(QByteArray &file, const char *key, const QString &value)
{
    if (value.isEmpty())
        return;
    file.append(key).append('=').append(value.toUtf8()).append(kLineEnd);
}

QByteArray CImportExcState::DefinitionBytes() const
{
    QByteArray file;
    file.append(kMarker).append(kLineEnd);
    for (int field = 0; field < kFields; ++field)
        WriteDefinitionLine(file, Field(field).key, m_fieldTexts[field]);
    WriteDefinitionLine(file, "row", m_strStartRow);
    WriteDefinitionLine(file, "male", m_strMale);
    WriteDefinitionLine(file, "uwt", QString::number(m_nWeightUnit));
    WriteDefinitionLine(file, "len", QString::number(m_nLengthUnit));
    return file;
}

void CImportExcState::ReadDefinitions(const QByteArray &bytes)
{
    // Lines end in LF, CR LF, CR CR LF or a lone CR; the last one may have no end at all.
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool started = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(kMarker))) {
            for (QString &t : m_fieldTexts)
                t.clear();
            m_strStartRow = QStringLiteral("1");
            m_strMale = QStringLiteral("M");
            started = true;
            continue;
        }
        if (!started)
            continue;
        // A key is the whole text before the first equals sign.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals);
        const QString value = DefinitionValue(line);
        bool matched = false;
        for (int field = 0; field < kFields && !matched; ++field) {
            if (key == QLatin1String(Field(field).key)) {
                m_fieldTexts[field] = value;
                matched = true;
            }
        }
        if (matched)
            continue;
        if (key == QLatin1String("row"))
            m_strStartRow = value;
        else if (key == QLatin1String("male"))
            m_strMale = value;
        else if (key == QLatin1String("len"))
            m_nLengthUnit = value.isEmpty() ? 0 : LeadingInteger(value);
        else if (key == QLatin1String("uwt"))
            m_nWeightUnit = value.isEmpty() ? 0 : LeadingInteger(value);
    }
}

bool CImportExcState::SaveDefinitions(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(DefinitionBytes());
    return file.commit();
}

bool CImportExcState::LoadDefinitions(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ReadDefinitions(file.readAll());
    return true;
}
