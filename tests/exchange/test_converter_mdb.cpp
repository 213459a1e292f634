// The Access road as far as files made here can take it: no free tool writes an Access
// database on this platform, so these files carry only the Jet header page. libmdb opens
// them; what follows must fail with a clear message and write nothing.
#include "ConverterFixtures.h"

#include "exchange/ConverterDlgState.h"
#include "exchange/ConverterSource.h"
#include "shell/MessageSink.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// A file of `pages` zero pages whose first page has the Jet signature and engine version.
void WriteJetFile(const QString &path, int version, int pages, int size = -1)
{
    const int pageSize = version == 0 ? 2048 : 4096;
    QByteArray bytes(pageSize * pages, '\0');
    bytes[1] = '\x01';
    bytes.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    bytes[0x14] = char(version);
    if (size >= 0)
        bytes.truncate(size);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

struct JetCase
{
    const char *name;
    int version;
    int pages;
    int size;
    const char *error;
};

class AccessSource : public testing::TestWithParam<JetCase>
{
};

TEST_P(AccessSource, HeaderOnlyFilesAreRefusedClearly)
{
    const JetCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    WriteJetFile(path, c.version, c.pages, c.size);
    QString error;
    EXPECT_FALSE(OpenConverterSource(path, error));
    EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();

    // Through the converter: the message, and the open database untouched.
    CHybridDatabase target;
    QString why;
    ASSERT_TRUE(MakeCurrentLayoutFile(dir.filePath(QStringLiteral("records.db")), target, why)) << why.toStdString();
    CRecordingMessageSink sink;
    CConverterDlgState state(target, sink);
    state.m_strSourcePath = path;
    EXPECT_FALSE(state.Convert());
    ASSERT_EQ(sink.Texts().size(), 1);
    EXPECT_EQ(sink.Last(), QStringLiteral("Couldn't open database--Exception: ") + error);
    EXPECT_EQ(NextPersonId(target), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AccessSource,
    testing::Values(JetCase{"Jet3HeaderOnly", 0, 3, -1, "The table list of the Access file"},
                    JetCase{"Jet4HeaderOnly", 1, 3, -1, "The table list of the Access file"},
                    JetCase{"UnknownEngineVersion", 7, 3, -1, "The file '"},
                    JetCase{"TruncatedHeader", 1, 1, 100, "The table list of the Access file"}),
    [](const testing::TestParamInfo<JetCase> &info) { return std::string(info.param.name); });
