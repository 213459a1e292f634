// Line and field reading of the reference tables of the data folder, shared by every table
// reader of the library (LMS lists, normal table, curve files, percentile graph files).
//
// The files are line-oriented text read as through a 1024-character line buffer: a line holds
// at most 1023 characters, its line break counted as one character (CR LF, LF and a lone CR
// are all one break, so Windows, Unix and old Mac files read alike); a longer line is cut into
// 1023-character pieces that count as lines of their own. Lines of 5 characters or fewer, line
// break included, are skipped. Fields are separated by commas; numbers in them are read with
// qwc::ReadDouble / qwc::ReadInt (NumberReader.h).
#pragma once

#include <QString>
#include <QStringView>

namespace qwc {

// Data lines of one reference file, line ends stripped.
class CReferenceLineReader
{
public:
    // Reads the whole file (UTF-8; a leading byte-order mark is dropped). IsOpen() tells
    // whether it could be read.
    explicit CReferenceLineReader(const QString &path);

    bool IsOpen() const { return m_open; }

    // The next line that is not skipped, without its line break. False at the end.
    // The view stays valid as long as the reader.
    bool NextLine(QStringView &line);

    // The limits of the line buffer the files are laid out for.
    static constexpr int kMaxLineLength = 1023; // line break included
    static constexpr int kSkipLength = 5;       // lines this short (break included) are skipped

private:
    QString m_text;
    qsizetype m_pos = 0;
    bool m_open = false;
};

// The comma-separated fields of one line, taken off the front one by one. Every field ends at
// the next comma; the last field is the rest of the line.
class CFieldCursor
{
public:
    explicit CFieldCursor(QStringView line) : m_rest(line) {}

    // True when every field has been taken.
    bool AtEnd() const { return m_done; }
    // The next field, empty once AtEnd().
    QStringView Next();
    // The next field read as a number; 0 once AtEnd().
    double NextDouble();
    int NextInt();
    // The next field read as NextDouble reads it; false when the field is no number (see
    // ReadFieldNumber), absent fields included.
    bool NextNumber(double &value);

private:
    QStringView m_rest;
    bool m_done = false;
};

} // namespace qwc
