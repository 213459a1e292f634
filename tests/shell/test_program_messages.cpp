// The program's message vocabulary: every number, the event type that carries it, and
// synchronous send with the receiver's answer against queued post.
#include "shell/ProgramMessages.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Pins the numbers of the program messages and the way they travel as Qt events. One table,
// kMessages, feeds both the per-message checks and the test that all event types are distinct. The
// delivery tests use a receiver that logs what arrives, comparing a send, which returns the
// answer, with a post, which waits in the queue. They need an application object, which their
// fixture creates once for the suite.
struct MessageRow
{
    const char *name;
    int value;
    int expected;
};

class ProgramMessageNumbers : public ::testing::TestWithParam<MessageRow>
{
};

TEST_P(ProgramMessageNumbers, KeepsItsNumber)
{
    const MessageRow &row = GetParam();
    EXPECT_EQ(row.value, row.expected) << row.name;
    // The event type is QEvent::User, 1000, plus the message number: 0x401 is 1025 and becomes
    // 2025. MessageOf has to reverse this.
    EXPECT_EQ(int(ProgramEventType(row.value)), QEvent::User + row.expected) << row.name;
    const CProgramMessageEvent event(row.value, 0, 0);
    EXPECT_EQ(CProgramMessageEvent::MessageOf(&event), row.expected) << row.name;
}

// Takes the name twice, once as text for failure output and test names and once as its value, so
// the two cannot drift apart.
#define ROW(name, value) MessageRow{#name, name, value}
const MessageRow kMessages[] = {
    ROW(UWM_TABCHANGED, 0x401),
    ROW(UWM_GENDERCOLOR, 0x402),
    ROW(UWM_ENTRYSAVED, 0x403),
    ROW(UWM_LOADRECORD, 0x40B),
    ROW(UWM_DELETEALLRECORDS, 0x40D),
    ROW(UWM_PLOT_GETDATA, 0x410),
    ROW(UWM_PLOT_GETAXES, 0x411),
    ROW(UWM_PLOT_GETSERIESRANGES, 0x412),
    ROW(UWM_PLOT_GETDATERANGE, 0x413),
    ROW(UWM_PLOT_GETVALUERANGE, 0x414),
    ROW(UWM_HEADERLINK, 0x41B),
    ROW(UWM_TREESELCHANGED, 0x41F),
    ROW(UWM_SETSTATUSTEXT, 0x422),
    ROW(UWM_STANDARDCHANGED, 0x425),
    ROW(UWM_FILTERLOOKUP, 0x426),
    ROW(UWM_ISINFILTER, 0x427),
};
#undef ROW

INSTANTIATE_TEST_SUITE_P(Vocabulary, ProgramMessageNumbers, ::testing::ValuesIn(kMessages),
                         [](const ::testing::TestParamInfo<MessageRow> &info) { return std::string(info.param.name); });

TEST(ProgramMessages, NumbersAreDistinctUserEventsBelowQtsRange)
{
    EXPECT_EQ(WM_USER, 0x400);
    std::set<int> types;
    for (const MessageRow &row : kMessages) {
        const int type = ProgramEventType(row.value);
        EXPECT_GT(type, int(QEvent::User));
        EXPECT_LE(type, int(QEvent::MaxUser));
        // insert() reports false for a type already in the set, which exposes two messages sharing
        // a number.
        EXPECT_TRUE(types.insert(type).second) << row.name;
    }
    // Events that are no program message.
    const QEvent timer(QEvent::Timer);
    const QEvent user(QEvent::User);
    // WM_USER itself is the excluded lower bound: its event type lies in Qt's user range but must
    // still read as no message.
    const QEvent wmUser(ProgramEventType(WM_USER));
    EXPECT_EQ(CProgramMessageEvent::MessageOf(&timer), 0);
    EXPECT_EQ(CProgramMessageEvent::MessageOf(&user), 0);
    EXPECT_EQ(CProgramMessageEvent::MessageOf(&wmUser), 0);
}

// Answers UWM_ISINFILTER with wParam + lParam and records every message in arrival order.
class CReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        const int message = CProgramMessageEvent::MessageOf(event);
        // 0 means an ordinary Qt event, which goes to the base class; the cast below is valid only
        // past this check.
        if (!message)
            return QObject::event(event);
        auto *programEvent = static_cast<CProgramMessageEvent *>(event);
        received.push_back(message);
        wParams.push_back(programEvent->WParam());
        if (message == UWM_ISINFILTER)
            programEvent->SetResult(LRESULT(programEvent->WParam()) + programEvent->LParam());
        return true;
    }
    std::vector<int> received;
    std::vector<WPARAM> wParams;
};

class ProgramMessageDelivery : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            // Static because QCoreApplication keeps references to argc and argv, which must stay
            // valid for its whole lifetime.
            static int argc = 1;
            static char name[] = "test_program_messages";
            static char *argv[] = {name, nullptr};
            s_app = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    // Gone before the program's static objects, which it still uses while closing.
    static void TearDownTestSuite() { s_app.reset(); }
    static std::unique_ptr<QCoreApplication> s_app;
};
std::unique_ptr<QCoreApplication> ProgramMessageDelivery::s_app;

TEST_F(ProgramMessageDelivery, SendIsSynchronousAndReturnsTheAnswer)
{
    CReceiver receiver;
    EXPECT_EQ(SendProgramMessage(&receiver, UWM_ISINFILTER, 12, 30), 42);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0], UWM_ISINFILTER);
    // Messages nobody answers give 0, as does a missing receiver.
    EXPECT_EQ(SendProgramMessage(&receiver, UWM_TREESELCHANGED, 1, 2), 0);
    EXPECT_EQ(SendProgramMessage(nullptr, UWM_ISINFILTER, 1, 2), 0);
}

TEST_F(ProgramMessageDelivery, PostIsQueuedInOrder)
{
    CReceiver receiver;
    PostProgramMessage(&receiver, UWM_TABCHANGED, 0, 1);
    PostProgramMessage(&receiver, UWM_STANDARDCHANGED, 7, 2);
    PostProgramMessage(nullptr, UWM_TABCHANGED);
    EXPECT_TRUE(receiver.received.empty());
    // Delivers the queue without running an event loop. The check before it shows that posting
    // alone delivers nothing, and the post to a null receiver adds no entry.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.received, (std::vector<int>{UWM_TABCHANGED, UWM_STANDARDCHANGED}));
    EXPECT_EQ(receiver.wParams, (std::vector<WPARAM>{0, 7}));
}

TEST_F(ProgramMessageDelivery, PointersTravelIntact)
{
    CReceiver receiver;
    int value = 0;
    // Passes an address through WPARAM, which must be wide enough to hold a pointer without
    // cutting it.
    SendProgramMessage(&receiver, UWM_LOADRECORD, reinterpret_cast<WPARAM>(&value), 0);
    ASSERT_EQ(receiver.wParams.size(), 1u);
    EXPECT_EQ(reinterpret_cast<int *>(receiver.wParams[0]), &value);
}

} // namespace
