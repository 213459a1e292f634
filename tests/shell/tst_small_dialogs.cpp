// The small dialogs as the user drives them: Options ticks and stores, the converter's
// Calculate, Search's names and the About box's web-site button.
#include "shell/AboutDlg.h"
#include "shell/ProgramOpt.h"
#include "shell/SearchDlg.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"
#include "shell/ZcodeToPercentileDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>

namespace {
// An About box that starts no browser: the overridden OpenWebSite notes the address it was asked
// for and returns the answer the test has set, so both success and failure can be played through.
class CTestAbout : public CAboutDlg
{
public:
    using CAboutDlg::CAboutDlg;
    QList<QUrl> opened;
    bool answer = true;

protected:
    bool OpenWebSite(const QUrl &address) override
    {
        opened.append(address);
        return answer;
    }
};

// Finds a button by its exact text, including any ampersand in it, and returns null if there is
// none. The callers click the result straight away, so the texts they pass must match the
// dialog's.
QPushButton *Button(QWidget &dialog, const QString &text)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

quint32 Read(const char *name)
{
    // The marker value survives when nothing is stored under the name, which tells a missing
    // setting from a stored 0.
    quint32 v = 0xDEADBEEF;
    ReadSettingDword(QString::fromLatin1(name), v);
    return v;
}
} // namespace

// Drives each small dialog through its child widgets, found by object name or button text, and
// checks the outcome in the stored settings, the dialog's state or the recorded messages. No
// dialog is shown or run modally; a click on a hidden dialog's button is enough.
class TestSmallDialogs : public QObject
{
    Q_OBJECT
private slots:
    // A new sandbox for each test and data row, so settings written by one don't reach the next.
    // The dialogs are locals of the test and are gone before cleanup drops it.
    void init() { m_sandbox = std::make_unique<CSettingsSandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    void optionsTicks_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<quint32>("units");
        QTest::addColumn<quint32>("opt1");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("zscores");
        QTest::newRow("nothing stored") << false << 0u << 0u << "inch" << "pound" << true << true;
        // In units the high word is the length, 1 for inch, and the low word the weight, 1 for
        // pound. In opt1 the high word is the Z-scores tick and the low word the colour tick. Here
        // that gives centimeter, kilogram, no colour and Z-scores.
        QTest::newRow("metric") << true << 0x00000000u << 0x00010000u << "centimeter" << "kilogram" << false << true;
        QTest::newRow("inch and kg") << true << 0x00010000u << 0x00000001u << "inch" << "kilogram" << true << false;
        // Just the value 1 means inch; a 2 in the high word falls back to centimeter.
        QTest::newRow("length 2 is not inch") << true << 0x00020001u << 0x00010001u << "centimeter" << "pound" << true << true;
    }
    void optionsTicks()
    {
        QFETCH(bool, stored);
        QFETCH(quint32, units);
        QFETCH(quint32, opt1);
        QFETCH(QString, length);
        QFETCH(QString, weight);
        QFETCH(bool, colour);
        QFETCH(bool, zscores);
        // The first row must leave the settings absent. Writing its zeros would select centimeter
        // and kilogram and clear both ticks, the opposite of the defaults it expects.
        if (stored) {
            WriteSettingDword(QString::fromLatin1(SettingName::Units), units);
            WriteSettingDword(QString::fromLatin1(SettingName::OPT1), opt1);
        }
        CRecordingMessageSink sink;
        CProgramOpt dialog(nullptr, &sink);
        // The length and weight columns double as the object names of the radio buttons.
        QVERIFY(dialog.findChild<QRadioButton *>(length)->isChecked());
        QVERIFY(dialog.findChild<QRadioButton *>(weight)->isChecked());
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("colorByGender"))->isChecked(), colour);
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("showZScores"))->isChecked(), zscores);
    }

    void optionsOkStoresCancelDoesNot()
    {
        CRecordingMessageSink sink;
        {
            // Each dialog gets its own block, so the second one starts from what is stored and not
            // from the ticks changed in the cancelled one.
            CProgramOpt dialog(nullptr, &sink);
            dialog.findChild<QRadioButton *>(QStringLiteral("centimeter"))->click();
            dialog.findChild<QCheckBox *>(QStringLiteral("showZScores"))->click();
            Button(dialog, QStringLiteral("Cancel"))->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(Read(SettingName::Units), 0xDEADBEEFu);
        QCOMPARE(Read(SettingName::OPT1), 0xDEADBEEFu);
        {
            CProgramOpt dialog(nullptr, &sink);
            dialog.findChild<QRadioButton *>(QStringLiteral("centimeter"))->click();
            dialog.findChild<QCheckBox *>(QStringLiteral("showZScores"))->click();
            Button(dialog, QStringLiteral("OK"))->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // Centimeter puts 0 in the high word and the untouched pound leaves 1 in the low word. The
        // click cleared the Z-scores tick, so opt1 keeps just the colour bit.
        QCOMPARE(Read(SettingName::Units), 0x00000001u);
        QCOMPARE(Read(SettingName::OPT1), 0x00000001u);
        QVERIFY(sink.Texts().isEmpty());
    }

    void zScoreCalculate()
    {
        CRecordingMessageSink sink;
        // The conversion is handed in as a function, here the normal distribution in percent: z =
        // 0 gives 50 and z = 1.96 gives 97.50.
        CZcodeToPercentileDlg dialog([](double z) { return 50.0 * std::erfc(-z / std::sqrt(2.0)); }, nullptr, &sink);
        auto *z = dialog.findChild<QLineEdit *>(QStringLiteral("zScore"));
        auto *percentile = dialog.findChild<QLineEdit *>(QStringLiteral("percentile"));
        QVERIFY(percentile->isReadOnly());
        QCOMPARE(z->text(), QStringLiteral("0"));
        // The percentile stays empty until Calculate is clicked, even though the score field
        // already holds a 0.
        QVERIFY(percentile->text().isEmpty());
        z->setText(QStringLiteral("1.96"));
        dialog.findChild<QPushButton *>(QStringLiteral("calculate"))->click();
        QCOMPARE(percentile->text(), QStringLiteral("97.50"));
        z->setText(QStringLiteral("two"));
        dialog.findChild<QPushButton *>(QStringLiteral("calculate"))->click();
        QCOMPARE(sink.Texts(), QStringList{QStringLiteral("Please enter a number.")});
        // Text that is no number brings a message and leaves the last result standing.
        QCOMPARE(percentile->text(), QStringLiteral("97.50"));
    }

    void searchHandsBackTheNames_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The apostrophe has to come back as typed, with no quoting added.
        QTest::newRow("both") << "Ann" << "O'Neil";
        // Two empty names are accepted too; the dialog doesn't insist on input.
        QTest::newRow("both empty") << "" << "";
    }
    void searchHandsBackTheNames()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        CSearchDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Search"));
        dialog.findChild<QLineEdit *>(QStringLiteral("firstName"))->setText(first);
        dialog.findChild<QLineEdit *>(QStringLiteral("lastName"))->setText(last);
        Button(dialog, QStringLiteral("Search"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.State().m_strFirstName, first);
        QCOMPARE(dialog.State().m_strLastName, last);
    }

    void aboutWithoutAddressHidesWebSite()
    {
        CTestAbout dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About NovaGauge Pro"));
        // isHidden is used because the dialog isn't shown: isVisible would be false for each
        // child, hidden on purpose or not.
        QVERIFY(dialog.WebSiteButton()->isHidden());
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("version"))->text().startsWith(QStringLiteral("NovaGauge Pro")));
    }

    void aboutOpensTheSetAddress()
    {
        // The address has to be stored before the dialog is built, since the button's state is
        // checked straight after construction.
        WriteSettingString(QString::fromLatin1(CAboutState::kWebSiteSetting), QStringLiteral("https://novagauge.example/"));
        CRecordingMessageSink sink;
        CTestAbout dialog(nullptr, &sink);
        QVERIFY(!dialog.WebSiteButton()->isHidden());
        dialog.WebSiteButton()->click();
        QCOMPARE(dialog.opened, QList<QUrl>{QUrl(QStringLiteral("https://novagauge.example/"))});
        QVERIFY(sink.Texts().isEmpty());
        dialog.answer = false; // no browser
        dialog.WebSiteButton()->click();
        // One message in all: the successful click before it added none.
        QCOMPARE(sink.Texts().size(), 1);
    }

private:
    // Held by pointer so that init and cleanup decide its lifetime, not the test object, which
    // lives through all the tests.
    std::unique_ptr<CSettingsSandbox> m_sandbox;
};

QTEST_MAIN(TestSmallDialogs)
#include "tst_small_dialogs.moc"
