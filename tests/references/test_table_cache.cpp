/*
 * Exercises a cache that hands out the table made from a file and calls a loader only when it
 * holds no current one. A loader fills a table of the requested type and returns false to refuse
 * the file. The counting loader reports through a pointer how often it read, so the tests can
 * check both the content returned and whether it came from the cache.
 */
#include "ReferenceFixtures.h"
#include "TableCache.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <vector>

namespace {

struct Lines
{
    QByteArray text;
};
// A second table type, so that one file can be asked for in two forms.
struct Size
{
    qint64 bytes = 0;
};

// A loader that counts how often the file is really read.
struct CountingLoader
{
    // A pointer, because each query gets a new loader and the count has to outlive it.
    int *reads;
    bool operator()(const QString &path, Lines &table) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Counted after the open, so a missing file adds nothing.
        ++*reads;
        table.text = file.readAll();
        return true;
    }
};

TEST(TableCache, ReadsOnceWhileTheFileStaysTheSame)
{
    reftest::DataFolder folder;
    ASSERT_TRUE(folder.Write("a.txt", "first"));
    qwc::CTableCache cache;
    int reads = 0;
    const auto one = cache.Get<Lines>(folder.File("a.txt"), CountingLoader{&reads});
    const auto two = cache.Get<Lines>(folder.File("a.txt"), CountingLoader{&reads});
    ASSERT_TRUE(one);
    // Compares the handles, not the text: both queries must share one table.
    EXPECT_EQ(one, two);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(one->text, "first");

    // Another size, then the same size with another time: read again each time.
    ASSERT_TRUE(folder.Write("a.txt", "second"));
    // Six bytes instead of five, so the size alone gives the change away.
    EXPECT_EQ(cache.Get<Lines>(folder.File("a.txt"), CountingLoader{&reads})->text, "second");
    ASSERT_TRUE(folder.Write("a.txt", "third!"));
    QFile file(folder.File("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // "third!" is as long as "second", so the time has to differ. It is set a day back, which
    // shows that an older time counts as a change too.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(cache.Get<Lines>(folder.File("a.txt"), CountingLoader{&reads})->text, "third!");
    EXPECT_EQ(reads, 3);
    // A table handed out earlier stays valid.
    EXPECT_EQ(one->text, "first");

    // The file is unchanged here, so the fourth read can only come from the emptied cache.
    cache.Clear();
    EXPECT_EQ(cache.Get<Lines>(folder.File("a.txt"), CountingLoader{&reads})->text, "third!");
    EXPECT_EQ(reads, 4);
}

TEST(TableCache, MissingOrRefusedFilesAreNotRemembered)
{
    reftest::DataFolder folder;
    qwc::CTableCache cache;
    int reads = 0;
    EXPECT_FALSE(cache.Get<Lines>(folder.File("b.txt"), CountingLoader{&reads}));
    EXPECT_FALSE(cache.Get<Lines>(QString(), CountingLoader{&reads}));
    ASSERT_TRUE(folder.Write("b.txt", "now here"));
    // The earlier miss must not stand in the way once the file exists.
    ASSERT_TRUE(cache.Get<Lines>(folder.File("b.txt"), CountingLoader{&reads}));
    ASSERT_TRUE(QFile::remove(folder.File("b.txt")));
    // The table was kept a moment ago, but it is not handed out once its file is gone.
    EXPECT_FALSE(cache.Get<Lines>(folder.File("b.txt"), CountingLoader{&reads}));

    ASSERT_TRUE(folder.Write("c.txt", "refused"));
    int refusals = 0;
    // Refuses a file that exists. Being called on both queries shows that a refusal is not stored.
    auto refuse = [&](const QString &, Lines &) { ++refusals; return false; };
    EXPECT_FALSE(cache.Get<Lines>(folder.File("c.txt"), refuse));
    EXPECT_FALSE(cache.Get<Lines>(folder.File("c.txt"), refuse));
    EXPECT_EQ(refusals, 2);
}

TEST(TableCache, OneFileIsKeptOncePerTableType)
{
    reftest::DataFolder folder;
    ASSERT_TRUE(folder.Write("d.txt", "12345"));
    qwc::CTableCache cache;
    int reads = 0;
    const auto lines = cache.Get<Lines>(folder.File("d.txt"), CountingLoader{&reads});
    const auto size = cache.Get<Size>(folder.File("d.txt"), [](const QString &path, Size &s) {
        s.bytes = QFile(path).size();
        return true;
    });
    ASSERT_TRUE(lines && size);
    EXPECT_EQ(lines->text, "12345");
    EXPECT_EQ(size->bytes, 5);
    // Asking for a Size in between has not displaced the Lines table, so the count stays at 1.
    EXPECT_EQ(cache.Get<Lines>(folder.File("d.txt"), CountingLoader{&reads})->text, "12345");
    EXPECT_EQ(reads, 1);
}

TEST(TableCache, EveryQueryAsksTheFileAgain)
{
    // A name outside ASCII, asked for through separate but equal strings.
    reftest::DataFolder folder;
    const QString name = QStringLiteral("Zoë ä.txt");
    ASSERT_TRUE(folder.Write(name, "one"));
    qwc::CTableCache cache;
    int reads = 0;
    EXPECT_EQ(cache.Get<Lines>(folder.File(name), CountingLoader{&reads})->text, "one");
    // The round trip through UTF-8 builds a string with its own buffer, so a hit has to come from
    // equal characters.
    EXPECT_EQ(cache.Get<Lines>(QString::fromUtf8(folder.File(name).toUtf8()), CountingLoader{&reads})->text, "one");
    EXPECT_EQ(reads, 1);
    // Changed right after a query: the next query reads it again.
    ASSERT_TRUE(folder.Write(name, "two, longer"));
    EXPECT_EQ(cache.Get<Lines>(folder.File(name), CountingLoader{&reads})->text, "two, longer");
    // Gone, then back: missed while gone, read again once back.
    ASSERT_TRUE(QFile::remove(folder.File(name)));
    EXPECT_FALSE(cache.Get<Lines>(folder.File(name), CountingLoader{&reads}));
    EXPECT_FALSE(cache.Get<Lines>(folder.File(name), CountingLoader{&reads}));
    ASSERT_TRUE(folder.Write(name, "three"));
    EXPECT_EQ(cache.Get<Lines>(folder.File(name), CountingLoader{&reads})->text, "three");
    // One read for each of the three versions; the two queries while the file was gone added none.
    EXPECT_EQ(reads, 3);
    // A folder of that name is no table.
    ASSERT_TRUE(QFile::remove(folder.File(name)));
    // The path exists again, so a check for existence alone would not be enough to refuse it.
    ASSERT_TRUE(QDir().mkdir(folder.File(name)));
    EXPECT_FALSE(cache.Get<Lines>(folder.File(name), CountingLoader{&reads}));
}

} // namespace
