// Small reference-table fixtures written into a temporary folder, and CSV reading of the
// validation vectors, for the tests of the reference readers and calculators.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <clocale>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace reftest {

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

// One CDC LMS row "x,sex,M,L,S".
struct CdcRow
{
    double x;
    int sex;
    double M;
    double L;
    double S;
};

inline QByteArray CdcText(const std::vector<CdcRow> &rows, const char *lineEnd = "\n")
{
    QByteArray text;
    for (const CdcRow &r : rows) {
        text += QByteArray::number(r.x, 'g', 17) + ',' + QByteArray::number(r.sex) + ','
                + QByteArray::number(r.M, 'g', 17) + ',' + QByteArray::number(r.L, 'g', 17) + ','
                + QByteArray::number(r.S, 'g', 17) + lineEnd;
    }
    return text;
}

// The CDC key rows of a table: first, then first + 0.5, first + 1.5, ... up to last, then last
// itself when it is a whole number (0, 0.5, 1.5, ..., 35.5, 36).
inline std::vector<double> CdcKeys(double first, double last)
{
    std::vector<double> keys{first};
    for (double x = first + 0.5; x <= last; x += 1)
        keys.push_back(x);
    if (keys.back() != last)
        keys.push_back(last);
    return keys;
}

// Rows for both sexes with M, L, S given as functions of x and sex.
inline std::vector<CdcRow> CdcRows(double first, double last,
                                   const std::function<CdcRow(double x, int sex)> &make)
{
    std::vector<CdcRow> rows;
    for (int sex = 1; sex <= 2; ++sex)
        for (double x : CdcKeys(first, last))
            rows.push_back(make(x, sex));
    return rows;
}

// A temporary data folder.
class DataFolder
{
public:
    DataFolder() = default;
    bool IsValid() const { return m_dir.isValid(); }
    QString Path() const { return m_dir.path(); }
    QString File(const QString &name) const { return m_dir.filePath(name); }
    bool Write(const QString &name, const QByteArray &bytes) const
    {
        return WriteFile(File(name), bytes);
    }
    bool WriteCdc(const QString &stem, const std::vector<CdcRow> &rows) const
    {
        return Write(stem + ".txt", CdcText(rows));
    }

private:
    QTemporaryDir m_dir;
};

// A normal table laid out as the program's file: 35 lines of a row label and ten areas.
inline QByteArray NormalTableText(const std::function<double(int index)> &area)
{
    QByteArray text;
    for (int row = 0; row < 35; ++row) {
        text += QByteArray::number(row / 10) + '.' + QByteArray::number(row % 10);
        for (int col = 0; col < 10; ++col)
            text += ',' + QByteArray::number(area(row * 10 + col), 'g', 17);
        text += '\n';
    }
    return text;
}

// Rows of a CSV file with a header line, as name -> text maps (no quoted fields).
inline std::vector<std::map<std::string, std::string>> ReadCsv(const std::string &path)
{
    std::vector<std::map<std::string, std::string>> rows;
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> header;
    auto split = [](const std::string &s) {
        std::vector<std::string> out;
        std::stringstream ss(s);
        std::string field;
        while (std::getline(ss, field, ','))
            out.push_back(field);
        if (!s.empty() && s.back() == ',')
            out.emplace_back();
        return out;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (header.empty()) {
            header = split(line);
            continue;
        }
        const auto fields = split(line);
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size(); ++i)
            row[header[i]] = i < fields.size() ? fields[i] : std::string();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Switches LC_ALL to a decimal-comma locale for one scope; Active() is false when none exists.
class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
    {
        const char *old = std::setlocale(LC_ALL, nullptr);
        m_old = old ? old : "C";
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                break;
            }
        }
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool Active() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

inline std::string ValidationFile(const char *name)
{
    return std::string(NG_TEST_SOURCE_DIR) + "../shared/validation/" + name;
}

} // namespace reftest
