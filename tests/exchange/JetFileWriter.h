#pragma once
// Writes small Access 97 (Jet 3) database files for the converter's Access tests: no free
// tool writes one on this platform. Enough of the format for a reader: the header page,
// the object catalogue, and per table one definition page and one data page, with fixed
// (integers, doubles, dates) and variable (texts) columns and NULLs. No indexes; rows of
// fewer than 256 bytes, and as many as one page holds.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

class CJetFileWriter
{
public:
    enum Type : std::uint8_t { Int = 0x03, Long = 0x04, Double = 0x07, DateTime = 0x08, Text = 0x0a, Ole = 0x0b };

    struct Column
    {
        QString name;
        Type type;
    };
    struct Table
    {
        QString name;
        std::vector<Column> columns;
        std::vector<std::vector<QVariant>> rows; // a null QVariant is NULL
    };

    Table &AddTable(const QString &name, const std::vector<Column> &columns)
    {
        m_tables.push_back(Table{name, columns, {}});
        return m_tables.back();
    }

    bool Write(const QString &path) const
    {
        // Pages: 0 header, 1 unused, 2 catalogue definition, 3 usage maps, 4 catalogue rows,
        // then a definition page and a data page for each table.
        const int pages = 5 + 2 * int(m_tables.size());
        QByteArray file(kPage * pages, '\0');
        WriteHeader(file);
        Table catalogue{QStringLiteral("MSysObjects"),
                        {{QStringLiteral("Id"), Long},
                         {QStringLiteral("ParentId"), Long},
                         {QStringLiteral("Name"), Text},
                         {QStringLiteral("Type"), Int},
                         {QStringLiteral("Flags"), Long},
                         {QStringLiteral("LvProp"), Ole}},
                        {}};
        for (size_t i = 0; i < m_tables.size(); ++i)
            catalogue.rows.push_back({int(TdefPage(i)), 0, m_tables[i].name, 1, 0, QVariant()});
        // Usage maps: row k maps the data page of table k (the catalogue is row 0).
        std::vector<QByteArray> maps;
        maps.push_back(UsageMap(4));
        for (size_t i = 0; i < m_tables.size(); ++i)
            maps.push_back(UsageMap(TdefPage(i) + 1));
        bool fits = WriteDataPage(file, 3, 0, maps) && WriteTable(file, catalogue, 2, 4, 0);
        for (size_t i = 0; i < m_tables.size(); ++i)
            fits = fits && WriteTable(file, m_tables[i], TdefPage(i), TdefPage(i) + 1, int(i) + 1);
        QFile out(path);
        return fits && out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
    }

private:
    static constexpr int kPage = 2048;

    static std::uint32_t TdefPage(size_t table) { return std::uint32_t(5 + 2 * table); }

    static void Put16(QByteArray &b, int at, std::uint32_t v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
    }
    static void Put32(QByteArray &b, int at, std::uint32_t v)
    {
        Put16(b, at, v & 0xFFFF);
        Put16(b, at + 2, v >> 16);
    }

    static QByteArray UsageMap(std::uint32_t page)
    {
        QByteArray map(6, '\0');
        Put32(map, 1, page); // map type 0: start page, then one bit per page
        map[5] = '\x01';
        return map;
    }

    // The header page: its settings are stored RC4-encrypted with the format's fixed key, so
    // that plain zeros (no database key, no password) must be written as the key stream.
    static void WriteHeader(QByteArray &file)
    {
        file[1] = '\x01';
        file.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
        QByteArray settings(126, '\0');
        Put16(settings, 0x3a - 0x18, 0x0409);
        Put16(settings, 0x3c - 0x18, 1252);
        const std::uint8_t key[4] = {0xc7, 0xda, 0x39, 0x6b};
        std::uint8_t s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = std::uint8_t(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i % 4]) & 0xFF;
            std::swap(s[i], s[j]);
        }
        for (int n = 0, i = 0, j = 0; n < settings.size(); ++n) {
            i = (i + 1) & 0xFF;
            j = (j + s[i]) & 0xFF;
            std::swap(s[i], s[j]);
            settings[n] = char(std::uint8_t(settings[n]) ^ s[(s[i] + s[j]) & 0xFF]);
        }
        file.replace(0x18, settings.size(), settings);
    }

    static int FixedSize(Type type)
    {
        switch (type) {
        case Int: return 2;
        case Long: return 4;
        case Double:
        case DateTime: return 8;
        default: return 0;
        }
    }

    static QByteArray Row(const Table &table, const std::vector<QVariant> &values)
    {
        const int count = int(table.columns.size());
        QByteArray fixed, variable;
        std::vector<int> varStarts;
        QByteArray nulls((count + 7) / 8, '\0');
        int fixedSize = 0;
        for (const Column &c : table.columns)
            fixedSize += FixedSize(c.type);
        for (int i = 0; i < count; ++i) {
            const Column &c = table.columns[size_t(i)];
            const QVariant v = i < int(values.size()) ? values[size_t(i)] : QVariant();
            if (!v.isNull())
                nulls[i / 8] = char(nulls[i / 8] | (1 << (i % 8)));
            if (FixedSize(c.type)) {
                QByteArray bytes(FixedSize(c.type), '\0');
                if (!v.isNull()) {
                    if (c.type == Int)
                        Put16(bytes, 0, std::uint32_t(v.toInt()));
                    else if (c.type == Long)
                        Put32(bytes, 0, std::uint32_t(v.toLongLong()));
                    else {
                        const double d = c.type == Double ? v.toDouble()
                                                          : double(QDate(1899, 12, 30).daysTo(v.toDate()));
                        std::memcpy(bytes.data(), &d, 8);
                    }
                }
                fixed += bytes;
            } else {
                varStarts.push_back(1 + fixedSize + int(variable.size()));
                if (!v.isNull())
                    variable += c.type == Text ? v.toString().toLatin1() : v.toByteArray();
            }
        }
        QByteArray row(1, char(count));
        row += fixed;
        row += variable;
        const int end = 1 + fixedSize + int(variable.size());
        row += char(end); // end of the variable data
        for (auto it = varStarts.rbegin(); it != varStarts.rend(); ++it)
            row += char(*it);
        row += char(varStarts.size());
        row += nulls;
        return row;
    }

    // A data page of `tdef` holding `rows`, packed from the page's end.
    static bool WriteDataPage(QByteArray &file, std::uint32_t page, std::uint32_t tdef, const std::vector<QByteArray> &rows)
    {
        int total = 10;
        for (const QByteArray &row : rows) {
            if (row.size() > 255)
                return false;
            total += int(row.size()) + 2;
        }
        if (total > kPage)
            return false;
        QByteArray p(kPage, '\0');
        p[0] = '\x01';
        p[1] = '\x01';
        Put32(p, 4, tdef);
        Put16(p, 8, std::uint32_t(rows.size()));
        int end = kPage;
        for (size_t r = 0; r < rows.size(); ++r) {
            end -= int(rows[r].size());
            p.replace(end, rows[r].size(), rows[r]);
            Put16(p, 10 + 2 * int(r), std::uint32_t(end));
        }
        Put16(p, 2, std::uint32_t(end - 10 - 2 * int(rows.size())));
        file.replace(int(page) * kPage, kPage, p);
        return true;
    }

    static bool WriteTable(QByteArray &file, const Table &table, std::uint32_t tdefPage, std::uint32_t dataPage, int mapRow)
    {
        QByteArray p(kPage, '\0');
        p[0] = '\x02';
        p[1] = '\x01';
        p[2] = 'V';
        p[3] = 'C';
        Put32(p, 12, std::uint32_t(table.rows.size()));
        p[20] = 0x4e;
        const int count = int(table.columns.size());
        int varCount = 0;
        for (const Column &c : table.columns)
            varCount += FixedSize(c.type) ? 0 : 1;
        Put16(p, 21, std::uint32_t(count));
        Put16(p, 23, std::uint32_t(varCount));
        Put16(p, 25, std::uint32_t(count));
        Put32(p, 35, (3u << 8) | std::uint32_t(mapRow)); // usage map: page 3, row mapRow
        Put32(p, 39, (3u << 8) | std::uint32_t(mapRow));
        int at = 43, fixedOffset = 0, varIndex = 0;
        for (int i = 0; i < count; ++i) {
            const Column &c = table.columns[size_t(i)];
            p[at] = char(c.type);
            p[at + 1] = char(i);
            const bool isFixed = FixedSize(c.type) != 0;
            Put16(p, at + 3, std::uint32_t(isFixed ? 0 : varIndex));
            Put16(p, at + 5, std::uint32_t(i));
            p[at + 13] = char(isFixed ? 0x03 : 0x02);
            Put16(p, at + 14, std::uint32_t(isFixed ? fixedOffset : 0));
            Put16(p, at + 16, std::uint32_t(isFixed ? FixedSize(c.type) : 255));
            if (isFixed)
                fixedOffset += FixedSize(c.type);
            else
                ++varIndex;
            at += 18;
        }
        for (const Column &c : table.columns) {
            const QByteArray name = c.name.toLatin1();
            p[at++] = char(name.size());
            p.replace(at, name.size(), name);
            at += int(name.size());
        }
        Put32(p, 8, std::uint32_t(at));
        file.replace(int(tdefPage) * kPage, kPage, p);
        std::vector<QByteArray> rows;
        for (const auto &values : table.rows)
            rows.push_back(Row(table, values));
        return WriteDataPage(file, dataPage, tdefPage, rows);
    }

    std::deque<Table> m_tables; // AddTable hands out references that must stay valid
};
