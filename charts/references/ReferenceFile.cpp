/*
 * Loads a whole file into memory and hands it out in pieces: the line reader cuts m_text into
 * lines, a field cursor cuts one line at its commas, and NumberReader converts the fields. Lines
 * and fields are views into m_text, so the reader must outlive them.
 */
#include "ReferenceFile.h"

#include "NumberReader.h"

#include <QFile>

namespace qwc {

CReferenceLineReader::CReferenceLineReader(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    m_text = QString::fromUtf8(file.readAll());
    m_open = file.error() == QFileDevice::NoError;
    if (!m_open)
        m_text.clear();
    if (m_text.startsWith(QChar(0xFEFF)))
        m_pos = 1;
}

bool CReferenceLineReader::NextLine(QStringView &line)
{
    const qsizetype size = m_text.size();
    while (m_pos < size) {
        const qsizetype start = m_pos;
        qsizetype end = start;
        while (end < size && m_text[end] != u'\n' && m_text[end] != u'\r'
               && end - start < kMaxLineLength)
            ++end;
        qsizetype length = end - start; // as the line buffer counts it
        if (end < size && (m_text[end] == u'\n' || m_text[end] == u'\r')) {
            // With 1023 characters before the break the count would be 1024: the text goes out
            // alone, and the next pass finds just the break, length 1, and skips it.
            if (length + 1 > kMaxLineLength) {
                // The buffer fills before the break: the break starts the next piece.
                end = start + kMaxLineLength;
                m_pos = end;
            } else {
                ++length; // the break counts as one character
                m_pos = end + ((m_text[end] == u'\r' && end + 1 < size && m_text[end + 1] == u'\n') ? 2 : 1);
            }
        } else {
            m_pos = end; // end of file or a full buffer
        }
        // "1,2,3" with a line break has length 6 and is returned; at the end of the file without
        // one it has length 5 and is skipped.
        if (length > kSkipLength) {
            line = QStringView(m_text).mid(start, end - start);
            return true;
        }
    }
    return false;
}

QStringView CFieldCursor::Next()
{
    if (m_done)
        return {};
    const qsizetype comma = m_rest.indexOf(u',');
    if (comma < 0) {
        m_done = true;
        return m_rest;
    }
    const QStringView field = m_rest.left(comma);
    m_rest = m_rest.mid(comma + 1);
    return field;
}

double CFieldCursor::NextDouble()
{
    return ReadDouble(Next());
}

bool CFieldCursor::NextNumber(double &value)
{
    // Taken before Next(), which sets m_done along with the last field; asked afterwards, it would
    // refuse a line's last number.
    const bool present = !m_done;
    return ReadFieldNumber(Next(), value) && present;
}

int CFieldCursor::NextInt()
{
    return ReadInt(Next());
}

} // namespace qwc
