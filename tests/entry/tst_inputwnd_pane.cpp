// The entry pane as a widget: its initial lists, sections, colours, the unit and age
// switches through the controls, the remembered lab units and a save through the controls.
#include "test_inputwnd_fixture.h"

#include "entry/Input10YearsWnd.h"
#include "entry/InputCDC.h"
#include "entry/InputWHO.h"
#include "entry/InputWnd.h"
#include "records/EntermoreDlg.h"
#include "shell/MessageSink.h"
#include "shell/SettingsSandbox.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Drives the entry pane as a user would, by typing, clicking and picking list items, then checks
// the texts, masks, colours and database rows that result. Qt Test calls init and cleanup around
// each test function, and around each data row, so every run gets a new settings sandbox and
// database. MakePane joins a pane to that database and to the calculator, message sink and main
// view, whose records the tests read afterwards. Settings have to be written before
// LoadUnitSettings, which takes them into the pane.
class TestInputWndPane : public QObject
{
    Q_OBJECT

private:
    // The caller owns the pane and lets it go at the end of the test function, before cleanup
    // drops the database it was built on. The view is attached here because the tests read the
    // pane's notices from m_view.
    std::unique_ptr<CInputWnd> MakePane()
    {
        auto pane = std::make_unique<CInputWnd>(m_data->Db(), m_calculator, m_sink, QStringLiteral(NG_TEST_PROGRAM_DIR));
        pane->SetMainView(&m_view);
        return pane;
    }

    std::unique_ptr<CSettingsSandbox> m_settings;
    std::unique_ptr<CInputTestDatabase> m_data;
    CFakeInputCalculator m_calculator;
    CRecordingMessageSink m_sink;
    CMessageRecorder m_view;

private slots:
    void init()
    {
        // cleanup has emptied both pointers by now, so the old sandbox is gone before this one is
        // built; a bare reassignment would build the new one first. The sandbox is made before the
        // database and released after it.
        m_settings = std::make_unique<CSettingsSandbox>();
        m_data = std::make_unique<CInputTestDatabase>();
        // A failure here makes Qt Test skip the test function.
        QVERIFY(m_data->IsReady());
        // The sink and the view live as long as the test object, so what an earlier test left must
        // go. m_calculator keeps its values, so read it only after a call that sets them.
        m_sink.Clear();
        m_view.m_messages.clear();
    }
    void cleanup()
    {
        m_data.reset();
        m_settings.reset();
    }

    void newPaneShowsTheDefaults()
    {
        auto pane = MakePane();
        QCOMPARE(pane->GenderList()->currentText(), QStringLiteral("Male"));
        QCOMPARE(pane->RaceList()->currentText(), QStringLiteral("Caucasian"));
        QCOMPARE(pane->AgeUnitList()->currentText(), QStringLiteral("Age (years)"));
        QCOMPARE(pane->CommentChartList()->currentText(), QStringLiteral("Length and Weight For Age"));
        QCOMPARE(pane->CommentChartList()->count(), 4);
        // 0x100 is the growth section's bit: that section starts open and its button shows a
        // minus, while the closed blood section shows a plus.
        QCOMPARE(pane->GetSectionMask(), 0x100);
        QCOMPARE(pane->ToggleButton(CInputWnd::ButtonGrowth)->text(), QStringLiteral("-"));
        QCOMPARE(pane->ToggleButton(CInputWnd::ButtonBlood)->text(), QStringLiteral("+"));
        QCOMPARE(pane->State().m_mode, int(CInputWndState::ModeNewPerson));
        QCOMPARE(pane->BloodSection()->SmokerList()->currentText(), QStringLiteral("N/A"));
    }

    void genderColours_data()
    {
        QTest::addColumn<int>("byGender");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("lParam");
        // Colours are 0x00BBGGRR with red in the low byte: 0xCFD8F3 is red 243, green 216, blue
        // 207, and 0xF3D8CF has red and blue swapped.
        QTest::newRow("female") << 1 << "Female" << 0xCFD8F3u << 0;
        QTest::newRow("unknown") << 1 << "Unknown" << 0xF3D8CFu << 3;
        QTest::newRow("male") << 1 << "Male" << 0xF3D8CFu << 1;
        // With colouring off, a female gets the same colour and lParam as a male.
        QTest::newRow("female, colouring off") << 0 << "Female" << 0xF3D8CFu << 1;
    }
    void genderColours()
    {
        QFETCH(int, byGender);
        QFETCH(QString, gender);
        QFETCH(uint, colour);
        QFETCH(int, lParam);
        // The second word turns colouring by gender on or off. It has to be stored before the pane
        // loads its settings.
        WriteSettingDword(QString::fromLatin1(SettingName::OPT1), PackSettingWords(1, byGender));
        auto pane = MakePane();
        pane->LoadUnitSettings();
        // Start from another gender so the selection really changes.
        pane->GenderList()->setCurrentIndex(gender == QStringLiteral("Male") ? 0 : 1);
        // The set-up selection can send a colour message of its own; without this, the check on
        // the last message could pass on that one.
        m_view.m_messages.clear();
        pane->GenderList()->setCurrentIndex(pane->GenderList()->findText(gender));
        QCOMPARE(pane->PaneColor(), quint32(colour));
        QVERIFY(!m_view.m_messages.empty());
        QCOMPARE(m_view.m_messages.back().message, UWM_GENDERCOLOR);
        QCOMPARE(int(m_view.m_messages.back().lParam), lParam);
        QCOMPARE(pane->BloodSection()->palette().color(QPalette::Window),
                 QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    }

    void sectionsToggleAndApplyMask()
    {
        auto pane = MakePane();
        // Opening a section adds its bit: 0x100 | 0x800 = 0x900. ApplySectionMask instead replaces
        // the whole mask, so 0x200 alone closes growth and blood.
        QTest::mouseClick(pane->ToggleButton(CInputWnd::ButtonBlood), Qt::LeftButton);
        QCOMPARE(pane->GetSectionMask(), 0x900);
        QCOMPARE(pane->ToggleButton(CInputWnd::ButtonBlood)->text(), QStringLiteral("-"));
        pane->ApplySectionMask(0x200);
        QCOMPARE(pane->GetSectionMask(), 0x200);
        // The pane is never shown, so isVisible would be false for its children; isVisibleTo tells
        // whether a section would appear along with the pane.
        QVERIFY(pane->MilestoneSection()->isVisibleTo(pane.get()));
        QVERIFY(!pane->GrowthSection()->isVisibleTo(pane.get()));
        // An id that belongs to no section leaves the mask alone.
        pane->ToggleSection(9999);
        QCOMPARE(pane->GetSectionMask(), 0x200);
    }

    void ageUnitSwitchThroughTheList()
    {
        auto pane = MakePane();
        QTest::keyClicks(pane->AgeEdit(), QStringLiteral("1"));
        pane->AgeUnitList()->setCurrentIndex(0);
        // One year is 365.25 days, shown without decimals.
        QCOMPARE(pane->AgeEdit()->text(), QStringLiteral("365"));
        pane->AgeUnitList()->setCurrentIndex(1);
        // The switch works from the text now in the edit: 365 / 30.4375 = 11.99. The original year
        // would give 12, so repeated switches can lose a little.
        QCOMPARE(pane->AgeEdit()->text(), QStringLiteral("11.99"));
        QCOMPARE(pane->GetAgeText(), QStringLiteral("11.99 months"));
    }

    void unitSettingsConvertTheGrowthTexts()
    {
        // Zero words select metric units. The default weight unit is pounds, as the save test
        // relies on, so without this the later switch to pounds would have nothing to convert.
        WriteSettingDword(QString::fromLatin1(SettingName::Units), PackSettingWords(0, 0));
        auto pane = MakePane();
        pane->LoadUnitSettings();
        int length = -1, weight = -1;
        pane->GetUnits(length, weight);
        QCOMPARE(length, 0);
        QCOMPARE(weight, 0);
        pane->GrowthSection()->Edit(CInputCDC::Weight)->setText(QStringLiteral("20"));
        WriteSettingDword(QString::fromLatin1(SettingName::Units), PackSettingWords(1, 1));
        pane->LoadUnitSettings();
        // Reloading the settings converts the text already in the edit: 20 kg / 0.45359237 =
        // 44.092 lb. The label follows the unit, and its ampersand marks the shortcut key.
        QCOMPARE(pane->GrowthSection()->Edit(CInputCDC::Weight)->text(), QStringLiteral("44.092"));
        QCOMPARE(pane->GrowthSection()->Label(CInputCDC::Weight)->text(), QStringLiteral("&Weight (lb):"));
    }

    void labUnitsAreRememberedAndConvert()
    {
        {
            // The inner block destroys this pane before the next one is built, so the second can
            // learn the unit only from what was stored outside the first.
            auto pane = MakePane();
            CInput10YearsWnd *blood = pane->BloodSection();
            blood->Edit(CInput10YearsWnd::HDL)->setText(QStringLiteral("50"));
            blood->UnitList(CInput10YearsWnd::HDL)->setCurrentIndex(1);
            // 50 mg/dL x 0.02586 = 1.293, shown with two decimals.
            QCOMPARE(blood->Edit(CInput10YearsWnd::HDL)->text(), QStringLiteral("1.29"));
            // The value 4 is the HDL bit, set for mmol/L. Units are kept per analyte, so glucose
            // still reads mg/dL in the second pane.
            QCOMPARE(blood->GetLabUnitMask(), 4);
            QCOMPARE(pane->GetHDLText(), QStringLiteral("1.29"));
        }
        auto pane = MakePane();
        QCOMPARE(pane->BloodSection()->UnitList(CInput10YearsWnd::HDL)->currentText(), QStringLiteral("mmol/L"));
        QCOMPARE(pane->BloodSection()->UnitList(CInput10YearsWnd::Glucose)->currentText(), QStringLiteral("mg/dL"));
    }

    void pressureEditsTakeDigitsOnly_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("systolic letter") << int(CInput10YearsWnd::Systolic) << QStringLiteral("1a") << QStringLiteral("1");
        // Typing is filtered key by key: the point is dropped and the digits around it join, so
        // 120.5 becomes 1205.
        QTest::newRow("systolic decimal") << int(CInput10YearsWnd::Systolic) << QStringLiteral("120.5")
                                          << QStringLiteral("1205");
        QTest::newRow("diastolic sign") << int(CInput10YearsWnd::Diastolic) << QStringLiteral("-80")
                                        << QStringLiteral("80");
        QTest::newRow("diastolic digits") << int(CInput10YearsWnd::Diastolic) << QStringLiteral("80")
                                          << QStringLiteral("80");
    }
    void pressureEditsTakeDigitsOnly()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto pane = MakePane();
        QLineEdit *edit = pane->BloodSection()->Edit(field);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // Nothing that is not a digit reaches the edit, so there is nothing to complain about.
        QVERIFY2(m_sink.Texts().isEmpty(), qPrintable(m_sink.Texts().join(QLatin1Char('|'))));
        // A pasted text with a point is refused whole.
        edit->clear();
        edit->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("120.5"));
        edit->paste();
        QCOMPARE(edit->text(), QString());
    }

    void contactNeedsAPerson()
    {
        // Naming the dialog here also makes the linker take the records library's dialogs
        // (and what they need of the shell) on its first pass over the static libraries.
        QCOMPARE(QString::fromLatin1(CEntermoreDlg::staticMetaObject.className()), QStringLiteral("CEntermoreDlg"));
        auto pane = MakePane();
        // A new pane has no person loaded, so the click ends in this message. Comparing the whole
        // list also catches a second, unwanted message.
        QTest::mouseClick(pane->ToggleButton(CInputWnd::ButtonContact), Qt::LeftButton);
        QCOMPARE(m_sink.Texts(), QStringList{QStringLiteral("Please select a record.")});
    }

    void saveThroughTheControls()
    {
        auto pane = MakePane();
        pane->FirstNameEdit()->setText(QStringLiteral("Zoë"));
        // The apostrophe would end an SQL text literal if it went in unescaped, and the ë in the
        // first name shows whether non-ASCII letters survive the round trip.
        pane->LastNameEdit()->setText(QStringLiteral("D'Arcy"));
        pane->BirthdayEdit()->setText(QStringLiteral("3/1/2018"));
        pane->TestDateEdit()->setText(QStringLiteral("3/1/2020"));
        pane->GenderList()->setCurrentIndex(0);
        pane->GrowthSection()->Edit(CInputCDC::Weight)->setText(QStringLiteral("26.5")); // pounds
        pane->CommentEdit()->setText(QStringLiteral("first visit"));
        m_view.m_messages.clear();
        QCOMPARE(pane->CalculateAndSave(), 1);
        QVERIFY2(m_sink.Texts().isEmpty(), qPrintable(m_sink.Last()));
        QCOMPARE(m_view.CountOf(UWM_ENTRYSAVED), 1);
        QCOMPARE(pane->State().m_mode, int(CInputWndState::ModeUpdate));
        // Dates are read month first: 1 March 2018 to 1 March 2020 is 365 + 366 = 731 days, where
        // day first would give 730. Count returns the number that the query selects, not a number
        // of rows.
        QCOMPARE(m_data->Count(QStringLiteral("select age from records")), 731);
        QCOMPARE(m_data->Count(QStringLiteral("select gender from persons")), 0);
        CHybridRecordset rs(&m_data->Db());
        rs.Open(QStringLiteral("select weight from records"));
        // 26.5 lb x 0.45359237 = 12.0202 kg, stored as 12.02. The tolerance of QCOMPARE for
        // doubles is far too small to hide a missing rounding.
        QCOMPARE(rs.GetDouble(0), 12.02);
        rs.Close();
        rs.Open(QStringLiteral("select fname, lname from persons"));
        QCOMPARE(rs.GetString(0), QStringLiteral("Zoë"));
        QCOMPARE(rs.GetString(1), QStringLiteral("D'Arcy"));
        rs.Close();
        QCOMPARE(m_data->Count(QStringLiteral("select chart_id from chart_data")), 1);
        QCOMPARE(m_calculator.m_type, 2u);
        // The texts stay as typed.
        QCOMPARE(pane->GrowthSection()->Edit(CInputCDC::Weight)->text(), QStringLiteral("26.5"));
    }

    void programMessagesTwentyOneToTwentySixAreSwallowed()
    {
        auto pane = MakePane();
        // Only the two ends of the range are sent; both must give a zero result.
        QCOMPARE(SendProgramMessage(pane.get(), WM_USER + 21, 1, 2), LRESULT(0));
        QCOMPARE(SendProgramMessage(pane.get(), WM_USER + 26, 1, 2), LRESULT(0));
    }
};

// QTEST_MAIN creates the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestInputWndPane)
#include "tst_inputwnd_pane.moc"
