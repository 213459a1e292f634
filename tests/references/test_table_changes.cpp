// A kept table follows its file: a change made on disk reaches the next query, whether the
// folder's change notice or the file's size and time tell of it. Most changes keep the size
// and the modification time, so that only the notice can see them.
#include "CalculateObj.h"
#include "ChangeNotice.h"
#include "ReferenceFixtures.h"
#include "TableCache.h"
#include "WHOCalculateObj.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <thread>

#include <unistd.h>

namespace {

// The time every version of a table is given, so that size and time stay the same.
const QDateTime kFixedTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);

// Writes a version and then sets its time back to the fixed one. The order matters, because
// writing changes the modification time. With texts of equal length, such as "first!" and
// "second", neither size nor time then shows a difference.
bool WriteAt(const QString &path, const QByteArray &bytes)
{
    if (!reftest::WriteFile(path, bytes))
        return false;
    QFile file(path);
    // The time can be set only on an open file, and ReadWrite opens it without emptying it as
    // WriteOnly would.
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(kFixedTime, QFileDevice::FileModificationTime);
}

// True when this thread's notice watches the folder of path.
bool Noticed(const QString &path)
{
    // There may be no entry for the path, so the pointer is checked before use. The counts are
    // required by the call but not needed here.
    qwc::CNoticedFile *file = qwc::CChangeNotice::FileOf(path);
    qwc::CChangeNotice::Counts counts;
    return file && qwc::CChangeNotice::Current(*file, counts);
}

struct Text
{
    QByteArray bytes;
};

struct CountingReader
{
    // Points to the test's counter, since every query is given a new reader.
    int *reads;
    bool operator()(const QString &path, Text &text) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        ++*reads;
        text.bytes = file.readAll();
        return true;
    }
};

// root/up/data/a.txt, with a folder above the data folder that can be moved.
struct Tree
{
    // Only this folder exists at first. Whoever uses the tree has to make Data(), as a folder or
    // as a link, before writing the table.
    QTemporaryDir root;
    QString Up() const { return root.filePath("up"); }
    QString Data() const { return Up() + "/data"; }
    QString Table() const { return Data() + "/a.txt"; }
};

// One row of the change table. The test runs prepare, writes and queries the first version, runs
// change, and compares the next query with after.
struct Change
{
    const char *name;
    bool onlyNoticed; // size and time stay the same: without a notice the change goes unseen
    // Has to leave Data() in place, because the first version is written right after it.
    std::function<void(Tree &)> prepare;
    std::function<void(Tree &)> change;
    QByteArray after; // empty: the table is gone
};

// Keeps gtest from printing the row, function objects included, as raw bytes.
void PrintTo(const Change &c, std::ostream *out)
{
    *out << c.name;
}

void Nothing(Tree &tree)
{
    ASSERT_TRUE(QDir().mkpath(tree.Data()));
}

class TableChange : public ::testing::TestWithParam<Change>
{
};

TEST_P(TableChange, ReachesTheNextQuery)
{
    const Change &c = GetParam();
    Tree tree;
    c.prepare(tree);
    // A fatal assertion inside prepare returns only from prepare, so the test has to ask for the
    // failure and stop itself.
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(WriteAt(tree.Table(), "first!"));
    qwc::CTableCache cache;
    int reads = 0;
    auto get = [&] { return cache.Get<Text>(tree.Table(), CountingReader{&reads}); };
    ASSERT_TRUE(get());
    // This second query must be answered from the kept table, which is why the count below is
    // still 1.
    ASSERT_EQ(get()->bytes, "first!");
    EXPECT_EQ(reads, 1);
    // Without a notice these rows could not pass, as size and time give nothing away. Rows that
    // change the size or remove the file run everywhere.
    if (c.onlyNoticed && !Noticed(tree.Table()))
        GTEST_SKIP() << "no change notice on this system";

    c.change(tree);
    if (::testing::Test::HasFatalFailure())
        return;
    const auto next = get();
    if (c.after.isEmpty()) {
        EXPECT_FALSE(next);
        return;
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(next->bytes, c.after);
    // One read for each version: the change caused a single new read.
    EXPECT_EQ(reads, 2);
    // Kept again from then on.
    EXPECT_EQ(get()->bytes, c.after);
    EXPECT_EQ(reads, 2);
}

// Each row is a different way for the path to lead to new content: the same file rewritten,
// another file under the name, another folder on the way, another writer, or another name for the
// same file.
INSTANTIATE_TEST_SUITE_P(
    Changes, TableChange,
    ::testing::Values(
        Change{"RewrittenInPlace", true, Nothing,
               [](Tree &t) { ASSERT_TRUE(WriteAt(t.Table(), "second")); }, "second"},
        Change{"RenamedOver", true, Nothing,
               [](Tree &t) {
                   ASSERT_TRUE(WriteAt(t.Data() + "/a.new", "second"));
                   // The system call replaces an existing target in one step, whereas
                   // QFile::rename refuses when the target exists.
                   ASSERT_EQ(::rename(QFile::encodeName(t.Data() + "/a.new").constData(),
                                      QFile::encodeName(t.Table()).constData()), 0);
               },
               "second"},
        Change{"Deleted", false, Nothing,
               [](Tree &t) { ASSERT_TRUE(QFile::remove(t.Table())); }, ""},
        Change{"DeletedAndMadeAgain", true, Nothing,
               [](Tree &t) {
                   ASSERT_TRUE(QFile::remove(t.Table()));
                   // The name and the size are as before, but this is a new file, so a watch on
                   // the deleted one does not cover it.
                   ASSERT_TRUE(WriteAt(t.Table(), "second"));
               },
               "second"},
        Change{"FolderReplaced", true, Nothing,
               [](Tree &t) {
                   // The old folder lives on under its new name with its table untouched, while
                   // the path now leads to a new folder.
                   ASSERT_TRUE(QDir().rename(t.Data(), t.Data() + ".old"));
                   ASSERT_TRUE(QDir().mkpath(t.Data()));
                   ASSERT_TRUE(WriteAt(t.Table(), "second"));
               },
               "second"},
        Change{"FolderAboveReplaced", true, Nothing,
               [](Tree &t) {
                   // Nothing happens inside the data folder itself; it moves along with its
                   // parent.
                   ASSERT_TRUE(QDir().rename(t.Up(), t.Up() + ".old"));
                   ASSERT_TRUE(QDir().mkpath(t.Data()));
                   ASSERT_TRUE(WriteAt(t.Table(), "second"));
               },
               "second"},
        Change{"ByAnotherThread", true, Nothing,
               [](Tree &t) {
                   // The flag carries the result out of the thread and is read only after the
                   // join, so the two threads never touch it at once.
                   bool written = false;
                   std::thread writer([&] { written = WriteAt(t.Table(), "second"); });
                   writer.join();
                   ASSERT_TRUE(written);
               },
               "second"},
        Change{"ByAnotherProgram", true, Nothing,
               [](Tree &t) {
                   // The path arrives as $0 and not as part of the script, so its characters need
                   // no escaping. touch sets the same fixed time as WriteAt does, given in seconds
                   // since the epoch.
                   const QString script = QStringLiteral("printf second > \"$0\" && touch -d @%1 \"$0\"")
                                              .arg(kFixedTime.toSecsSinceEpoch());
                   ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {"-c", script, t.Table()}), 0);
               },
               "second"},
        // Where no notice can vouch for the file, its size and time are asked on every query.
        Change{"FolderLinkTurned", false,
               [](Tree &t) {
                   // The data folder is a symbolic link here, first to "one" and later to "two".
                   ASSERT_TRUE(QDir().mkpath(t.root.filePath("one")));
                   ASSERT_TRUE(QDir().mkpath(t.Up()));
                   ASSERT_TRUE(QFile::link(t.root.filePath("one"), t.Data()));
               },
               [](Tree &t) {
                   ASSERT_TRUE(QDir().mkpath(t.root.filePath("two")));
                   // 14 bytes against the 6 of "first!", so the size tells of the change without
                   // any notice.
                   ASSERT_TRUE(reftest::WriteFile(t.root.filePath("two/a.txt"), "second, longer"));
                   // Removes the link only; the folder "one" and its table stay as they were.
                   ASSERT_TRUE(QFile::remove(t.Data()));
                   ASSERT_TRUE(QFile::link(t.root.filePath("two"), t.Data()));
               },
               "second, longer"},
        // Changed through a second name in another folder: the file's own watch sees it.
        Change{"ThroughANameMadeLater", true,
               Nothing,
               [](Tree &t) {
                   const QString other = t.root.filePath("other.txt");
                   // A hard link: both names stand for one file, so writing through the other name
                   // changes the table while nothing is renamed or created in the data folder.
                   ASSERT_EQ(::link(QFile::encodeName(t.Table()).constData(),
                                    QFile::encodeName(other).constData()), 0);
                   ASSERT_TRUE(WriteAt(other, "second"));
               },
               "second"},
        Change{"ThroughANameMadeBefore", true,
               [](Tree &t) {
                   ASSERT_TRUE(QDir().mkpath(t.Data()));
                   // The file has to exist before it can be linked. The test then writes its first
                   // version over it, and the second name is there before the table is first
                   // queried.
                   ASSERT_TRUE(reftest::WriteFile(t.Table(), "first!"));
                   ASSERT_EQ(::link(QFile::encodeName(t.Table()).constData(),
                                    QFile::encodeName(t.root.filePath("other.txt")).constData()), 0);
               },
               [](Tree &t) { ASSERT_TRUE(WriteAt(t.root.filePath("other.txt"), "second")); },
               "second"}),
    [](const auto &info) { return std::string(info.param.name); });

// Shares its name with the parametrised suite without a clash, because those tests are registered
// under the prefix "Changes/".
TEST(TableChange, EachThreadHasItsOwnNotice)
{
    // Changed and asked for by threads that start after the table was kept by another; each
    // thread's notice may have the file read once more, then it is kept.
    Tree tree;
    ASSERT_TRUE(QDir().mkpath(tree.Data()));
    ASSERT_TRUE(WriteAt(tree.Table(), "first!"));
    qwc::CTableCache cache;
    int reads = 0;
    // The counter and the cache are used by two threads, but never at the same time, as each
    // thread is joined before the main one goes on.
    auto get = [&] { return cache.Get<Text>(tree.Table(), CountingReader{&reads})->bytes; };
    ASSERT_EQ(get(), "first!");
    if (!Noticed(tree.Table()))
        GTEST_SKIP() << "no change notice on this system";
    // Both texts have the six bytes of "first!" and get the same time, so only a notice can reveal
    // them.
    for (const char *text : {"second", "third!"}) {
        QByteArray seen;
        std::thread asker([&] {
            ASSERT_TRUE(WriteAt(tree.Table(), text));
            seen = get();
        });
        asker.join();
        EXPECT_EQ(seen, text);
        EXPECT_EQ(get(), text);
        // How many reads the two threads needed is left open; what must hold is that one more
        // query adds none.
        const int settled = reads;
        EXPECT_EQ(get(), text);
        EXPECT_EQ(reads, settled);
    }
}

// The calculators see the same changes: rewritten (same size and time), replaced by a rename,
// deleted.
enum class Edit { Rewrite, RenameOver, Delete };

class CalculatorTableChange : public ::testing::TestWithParam<Edit>
{
protected:
    // Puts the table's text in place as the edit does it.
    void Put(const QString &path, const QByteArray &text)
    {
        // The new version is written in full under another name and then moved over the table. The
        // other edits write into the table's own path.
        if (GetParam() == Edit::RenameOver) {
            ASSERT_TRUE(WriteAt(path + ".new", text));
            ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(),
                               QFile::encodeName(path).constData()), 0);
        } else {
            ASSERT_TRUE(WriteAt(path, text));
        }
    }

    // Replaces the first version (median 10) by the second (median 12, the same length), or
    // removes the file.
    void Apply(const QString &path, const QByteArray &second)
    {
        // Only the deletion bypasses Put; the second text is then not used.
        if (GetParam() == Edit::Delete)
            ASSERT_TRUE(QFile::remove(path));
        else
            Put(path, second);
    }
};

// Every age from 0 to 36 gets the same row for both sexes that the helper asks for, so the z-score
// depends on the weight and the median alone. The 1 is the power and 0.1 the spread in the formula
// checked below.
QByteArray CdcTable(int median)
{
    return reftest::CdcText(reftest::CdcRows(0, 36, [median](double x, int sex) {
        return reftest::CdcRow{x, sex, double(median), 1, 0.1};
    }));
}

QByteArray WhoTable(int median)
{
    // One line for each month from 0 to 60, with the same power and spread as the other table, so
    // both calculators must give the same z-score. Medians of two digits keep the length equal.
    QByteArray text;
    for (int month = 0; month <= 60; ++month)
        text += QByteArray::number(month) + ",1," + QByteArray::number(median) + ",0.1\n";
    return text;
}

TEST_P(CalculatorTableChange, ReachesTheNextQuery)
{
    reftest::DataFolder folder;
    CalculateObj cdc;
    CWHOCalculateObj who;
    cdc.SetDataPath(folder.Path());
    who.SetDataPath(folder.Path());
    const QString cdcFile = folder.File("wtageinf.txt");
    const QString whoFile = folder.File("Wfa_boys_0_5_percentiles.txt");
    ASSERT_TRUE(WriteAt(cdcFile, CdcTable(10)));
    ASSERT_TRUE(WriteAt(whoFile, WhoTable(10)));
    // Starts at 9, so a call that leaves z alone cannot pass for the expected 0.
    double z = 9;
    ASSERT_EQ(cdc.GetWeightZcodeForAge(z, 10, 6, 1), 1);
    EXPECT_EQ(z, 0);
    ASSERT_EQ(who.GetWeightZcodeForAge(z, 10, 6, 1), 1);
    EXPECT_EQ(z, 0);
    // One file is enough to ask about, since both tables lie in the same folder. A deletion shows
    // without a notice and is always tested.
    if (GetParam() != Edit::Delete && !Noticed(cdcFile))
        GTEST_SKIP() << "no change notice on this system";

    Apply(cdcFile, CdcTable(12));
    Apply(whoFile, WhoTable(12));
    if (GetParam() == Edit::Delete) {
        // 0 is the return value of a query without a result, and the calculator then names the
        // table it could not read.
        EXPECT_EQ(cdc.GetWeightZcodeForAge(z, 10, 6, 1), 0);
        EXPECT_EQ(who.GetWeightZcodeForAge(z, 10, 6, 1), 0);
        EXPECT_TRUE(cdc.GetTableErrorFile().endsWith("/wtageinf.txt"));
        return;
    }
    // With power 1 the z-score is (weight / median - 1) / spread. For 10 against the new median 12
    // that is about -1.67, where the old table gave 0.
    const double expected = (10.0 / 12 - 1) / 0.1;
    ASSERT_EQ(cdc.GetWeightZcodeForAge(z, 10, 6, 1), 1);
    EXPECT_DOUBLE_EQ(z, expected);
    ASSERT_EQ(who.GetWeightZcodeForAge(z, 10, 6, 1), 1);
    EXPECT_DOUBLE_EQ(z, expected);
}

INSTANTIATE_TEST_SUITE_P(Edits, CalculatorTableChange,
                         ::testing::Values(Edit::Rewrite, Edit::RenameOver, Edit::Delete),
                         [](const auto &info) {
                             switch (info.param) {
                             case Edit::Rewrite: return "Rewrite";
                             case Edit::RenameOver: return "RenameOver";
                             case Edit::Delete: return "Delete";
                             }
                             return "";
                         });

TEST(CalculatorTableChange, AnotherDataFolderIsReadFromTheNextQuery)
{
    reftest::DataFolder first, second;
    ASSERT_TRUE(first.Write("wtageinf.txt", CdcTable(10)));
    ASSERT_TRUE(second.Write("wtageinf.txt", CdcTable(12)));
    CalculateObj cdc;
    cdc.SetDataPath(first.Path());
    double z = 9;
    ASSERT_EQ(cdc.GetWeightZcodeForAge(z, 12, 6, 1), 1);
    // The first folder's median is 10, so a weight of 12 gives about 2.
    EXPECT_DOUBLE_EQ(z, (12.0 / 10 - 1) / 0.1);
    cdc.SetDataPath(second.Path());
    ASSERT_EQ(cdc.GetWeightZcodeForAge(z, 12, 6, 1), 1);
    // The second folder's median is 12, which gives exactly 0. The first folder's table, had it
    // been used again, would still give about 2.
    EXPECT_EQ(z, 0);
}

} // namespace
