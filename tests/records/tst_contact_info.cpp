// Contact information and field labels: the state classes, the two dialogs and
// LoadFieldLabels on a records database made from the shipped schema.
#include "test_items_fixture.h"

#include "records/ContactInfoState.h"
#include "records/EditLabelDlg.h"
#include "records/EntermoreDlg.h"
#include "records/FieldLabelState.h"
#include "records/FieldLabels.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Counts the rows a select returns, so the query has to list the rows themselves: a count(*) query
// gives one row whatever the table holds. Values are bound to the question marks in the sql.
int CountRows(CHybridDatabase &db, const QString &sql, const QVariantList &values = {})
{
    CHybridRecordset rs(&db);
    rs.Open(sql, values);
    return int(rs.GetRecordCount());
}

// Reads a person's row straight from the table, past the state classes, so that a save is not
// checked with the code that made it. With no row the list is empty, so a size of 17 also proves
// that the row exists.
QStringList StoredRow(CHybridDatabase &db, int personId)
{
    CHybridRecordset rs(&db);
    // Tests index the result with CContactInfoState constants such as City and Country, so this
    // column order has to follow the field order of that class.
    rs.Open(QStringLiteral("select street, city, state, zip, country, email, phone, field1, field2, field3, field4, "
                           "field5, field6, field7, field8, field9, field10 from contactinfo where personid = ?"),
            {personId});
    QStringList texts;
    if (!rs.IsEOF()) {
        // Seven address columns and field1 to field10 make the 17 positions read here.
        for (int i = 0; i < 17; ++i)
            texts.append(rs.GetString(i));
    }
    return texts;
}

// One text per field in the order StoredRow reads them, seven for the address and ten for the free
// fields. Quotes, umlauts and Chinese characters show whether a text survives the way into the
// table and back.
QStringList SampleTexts()
{
    QStringList texts;
    texts << QStringLiteral("12 O'Neil Road") << QString::fromUtf8("Zürich") << QStringLiteral("ZH")
          << QStringLiteral("8001") << QString::fromUtf8("Schweiz") << QStringLiteral("ann@example.org")
          << QStringLiteral("+41 44 000 00 00");
    // The first arg fills %1 and the second %2, so i = 1 gives: value 1 «北京»; '); delete from
    // persons; --. Pasted into a statement unescaped, the quote would end the literal.
    for (int i = 1; i <= 10; ++i)
        texts << QString::fromUtf8("value %1 «%2»; '); delete from persons; --").arg(i).arg(QString::fromUtf8("北京"));
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each run, data rows
// included. Every run therefore starts from a new database, and no test relies on rows left by
// another.
class TestContactInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void escapeQuotes();
    void roundTripInsertThenUpdate();
    void saveWithoutTypingWritesNothingForANewRow();
    void existingRowIsSavedAgainUnchanged();
    void changingOnlyTheCountry();
    void closedDatabaseKeepsTheDialogOpen();
    void tooLongTextIsRefused();
    void dialogShowsStoredRowAndLabels();
    void labels_data();
    void labels();
    void labelTypedBackWritesNothing();
    void failedLabelWriteKeepsTheOldLabel();

private:
    // Owned by the test object from init to cleanup.
    CItemsFixtureDatabase *m_fixture = nullptr;
    // Collects the messages of the states and dialogs. It lives as long as the test object, so
    // init has to empty it or a check for no messages would see those of an earlier test.
    CRecordingMessageSink m_sink;
};

// QVERIFY2 returns from init when the database could not be made, so no person is added to a
// fixture that is not ready.
void TestContactInfo::init()
{
    m_fixture = new CItemsFixtureDatabase;
    QVERIFY2(m_fixture->IsReady(), qPrintable(m_fixture->Error()));
    // The tests refer to this person by id 5. The person starts without a contactinfo row.
    m_fixture->AddPerson(5, QStringLiteral("Ann"), QStringLiteral("O'Neil"));
    m_sink.Clear();
}

// Runs after the test function has returned, so the dialogs and states local to it are gone before
// the database they work on.
void TestContactInfo::cleanup()
{
    delete m_fixture;
    m_fixture = nullptr;
}

void TestContactInfo::escapeQuotes()
{
    QCOMPARE(CContactInfoState::EscapeQuotes(QStringLiteral("O'Neil's")), QStringLiteral("O''Neil''s"));
    // QString compares null and empty as equal, so this asks for no text and not for a null
    // string.
    QCOMPARE(CContactInfoState::EscapeQuotes(QString()), QString());
}

// Takes Save through both of its ways: an insert while the person has no row, then an update once
// there is one. The first state ends with its block, so the second can get the texts from the
// database alone.
void TestContactInfo::roundTripInsertThenUpdate()
{
    CHybridDatabase &db = m_fixture->Db();
    const QStringList texts = SampleTexts();
    {
        CContactInfoState state(db, m_sink);
        state.m_personId = 5;
        QCOMPARE(state.ContactInfoExists(), 0);
        QVERIFY(!state.LoadContactInfo());
        // FieldCount has to agree with the 17 sample texts. A larger one would index past the
        // list, a smaller one would leave columns empty and fail the row comparison below.
        for (int i = 0; i < CContactInfoState::FieldCount; ++i)
            state.SetText(i, texts[i]);
        QVERIFY(state.Save());
    }
    QCOMPARE(StoredRow(db, 5), texts);
    QCOMPARE(CountRows(db, QStringLiteral("select personid from contactinfo")), 1);
    // The person is still there, so the delete inside the sample texts was stored as data and not
    // run.
    QCOMPARE(CountRows(db, QStringLiteral("select personid from persons")), 1);

    CContactInfoState again(db, m_sink);
    again.m_personId = 5;
    QCOMPARE(again.ContactInfoExists(), 1);
    QVERIFY(again.LoadContactInfo());
    for (int i = 0; i < CContactInfoState::FieldCount; ++i)
        QCOMPARE(again.Text(i), texts[i]);
    again.SetText(CContactInfoState::Street, QStringLiteral("1 Main St"));
    QVERIFY(again.Save());
    // Still one row: the second Save changed the existing row and did not add another.
    QCOMPARE(CountRows(db, QStringLiteral("select personid from contactinfo")), 1);
    QCOMPARE(StoredRow(db, 5).first(), QStringLiteral("1 Main St"));
    QVERIFY(m_sink.Texts().isEmpty());
}

// With no row to load and nothing typed the state stays unmodified. OnSave then accepts the dialog
// without inserting an empty row.
void TestContactInfo::saveWithoutTypingWritesNothingForANewRow()
{
    CEntermoreDlg dialog(m_fixture->Db(), m_sink);
    // The id has to be set before Initialise, which fills the edits from that person's row.
    dialog.SetPersonId(5);
    dialog.Initialise();
    QVERIFY(!dialog.State().IsModified());
    dialog.OnSave();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(CountRows(m_fixture->Db(), QStringLiteral("select personid from contactinfo")), 0);
}

// Writes a row through the state first, then lets the dialog load and save it untouched. The save
// has to end in the same single row with the same city.
void TestContactInfo::existingRowIsSavedAgainUnchanged()
{
    CHybridDatabase &db = m_fixture->Db();
    {
        CContactInfoState state(db, m_sink);
        state.m_personId = 5;
        state.SetText(CContactInfoState::City, QStringLiteral("Oslo"));
        QVERIFY(state.Save());
    }
    CEntermoreDlg dialog(db, m_sink);
    dialog.SetPersonId(5);
    dialog.Initialise();
    QCOMPARE(dialog.Edit(CContactInfoState::City)->text(), QStringLiteral("Oslo"));
    // Filling the edits from the row counts as a change.
    QVERIFY(dialog.State().IsModified());
    dialog.OnSave();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(StoredRow(db, 5).at(CContactInfoState::City), QStringLiteral("Oslo"));
    QCOMPARE(CountRows(db, QStringLiteral("select personid from contactinfo")), 1);
}

// One typed field is enough to make a new row, and the fields left alone are stored without text.
void TestContactInfo::changingOnlyTheCountry()
{
    CEntermoreDlg dialog(m_fixture->Db(), m_sink);
    dialog.SetPersonId(5);
    dialog.Initialise();
    QTest::keyClicks(dialog.Edit(CContactInfoState::Country), QStringLiteral("Norge"));
    QVERIFY(dialog.State().IsModified());
    dialog.OnSave();
    const QStringList row = StoredRow(m_fixture->Db(), 5);
    // An empty list here means that no row was written. The check also stops the test before at()
    // would index an empty list.
    QCOMPARE(row.size(), 17);
    QCOMPARE(row.at(CContactInfoState::Country), QStringLiteral("Norge"));
    QCOMPARE(row.at(CContactInfoState::Street), QString());
}

// The database object is never opened. The dialog still comes up with default labels, but a save
// that cannot be written must not accept it, or the typed text would be lost.
void TestContactInfo::closedDatabaseKeepsTheDialogOpen()
{
    CHybridDatabase closed;
    CEntermoreDlg dialog(closed, m_sink);
    dialog.SetPersonId(5);
    dialog.Initialise();
    // Indexes start at 0 and captions at 1, so index 2 reads Field3.
    QCOMPARE(dialog.FieldLabel(2)->text(), QStringLiteral("Field3:"));
    QTest::keyClicks(dialog.Edit(CContactInfoState::Street), QStringLiteral("x"));
    dialog.OnSave();
    QCOMPARE(dialog.result(), 0);
    // A closed database answers like a missing row, with 0.
    QCOMPARE(CContactInfoState(closed, m_sink).ContactInfoExists(), 0);

    CFieldLabelState labels(closed, m_sink);
    // The label has to differ from its opening text, because Accept writes changed labels and
    // would otherwise have nothing to fail on.
    labels.Open({QStringLiteral("a")});
    labels.SetLabel(0, QStringLiteral("b"));
    QVERIFY(!labels.Accept());
}

// The limits include their last value: 50 characters pass for the city and 51 do not. A refused
// save leaves no row behind, and the same state can be corrected and saved again.
void TestContactInfo::tooLongTextIsRefused()
{
    CContactInfoState state(m_fixture->Db(), m_sink);
    state.m_personId = 5;
    state.SetText(CContactInfoState::City, QString(51, QLatin1Char('c')));
    QVERIFY(!state.Save());
    QCOMPARE(m_sink.Last(), QStringLiteral("Enter no more than 50 characters."));
    QCOMPARE(CountRows(m_fixture->Db(), QStringLiteral("select personid from contactinfo")), 0);
    state.SetText(CContactInfoState::City, QString(50, QLatin1Char('c')));
    state.SetText(CContactInfoState::Street, QString(255, QLatin1Char('s')));
    QVERIFY(state.Save());

    CEntermoreDlg dialog(m_fixture->Db(), m_sink);
    // The edits carry the same limits, so typing stops where Save would refuse.
    QCOMPARE(dialog.Edit(CContactInfoState::Email)->maxLength(), 50);
    QCOMPARE(dialog.Edit(CContactInfoState::Field9)->maxLength(), 255);
}

void TestContactInfo::dialogShowsStoredRowAndLabels()
{
    CHybridDatabase &db = m_fixture->Db();
    db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (?, ?)"),
                  {0, QString::fromUtf8("Allergie «Nüsse»")});
    // Label ids in FieldDes start at 0, so 0 and 9 are the first and last label. The caption holds
    // markup on purpose: a QLabel left to detect the format would show it as bold text, hence the
    // check for PlainText.
    db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (?, ?)"),
                  {9, QStringLiteral("<b>Doctor's</b> name")});
    CContactInfoState state(db, m_sink);
    state.m_personId = 5;
    const QStringList texts = SampleTexts();
    for (int i = 0; i < CContactInfoState::FieldCount; ++i)
        state.SetText(i, texts[i]);
    QVERIFY(state.Save());

    CEntermoreDlg dialog(db, m_sink);
    dialog.SetPersonId(5);
    // Initialise is not called here, so showing the dialog has to load the row and the labels.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter Contact Information and  Other Data"));
    QCOMPARE(dialog.FieldLabel(0)->text(), QString::fromUtf8("Allergie «Nüsse»"));
    QCOMPARE(dialog.FieldLabel(9)->text(), QStringLiteral("<b>Doctor's</b> name"));
    QCOMPARE(dialog.FieldLabel(9)->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.FieldLabel(1)->text(), QStringLiteral("Field2:"));
    for (int i = 0; i < CContactInfoState::FieldCount; ++i)
        QCOMPARE(dialog.Edit(i)->text(), texts[i]);
    // The edits carry the template's control ids.
    QCOMPARE(FindControl(&dialog, 1138), static_cast<QWidget *>(dialog.Edit(CContactInfoState::Email)));
    QCOMPARE(FindControl(&dialog, 1121), static_cast<QWidget *>(dialog.Edit(CContactInfoState::Field4)));
    // Label index 3 has the id 1127 + 3 = 1130. The casts give both sides the same type, which
    // QCOMPARE requires.
    QCOMPARE(FindControl(&dialog, 1127 + 3), static_cast<QWidget *>(dialog.FieldLabel(3)));
}

void TestContactInfo::labels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A cleared label is stored as Field3 without a colon, unlike the default Field3: shown when
    // the table has no row for it.
    QTest::newRow("cleared label 3 becomes Field3") << 2 << QString() << QStringLiteral("Field3");
    QTest::newRow("quotes") << 0 << QStringLiteral("Parent's phone") << QStringLiteral("Parent's phone");
    QTest::newRow("non-Latin") << 9 << QString::fromUtf8("Врач") << QString::fromUtf8("Врач");
}

// Follows a label from the table to the contact dialog, into the label dialog, back to the table
// and onto the contact dialog again.
void TestContactInfo::labels()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    CHybridDatabase &db = m_fixture->Db();
    db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (?, ?)"), {index, QStringLiteral("old")});

    CEntermoreDlg contact(db, m_sink);
    contact.SetPersonId(5);
    contact.Initialise();
    QCOMPARE(contact.FieldLabel(index)->text(), QStringLiteral("old"));

    // The label dialog opens with the captions as shown, defaults included, since these are the
    // texts a change is measured against.
    QStringList shown;
    for (int i = 0; i < 10; ++i)
        shown << contact.FieldLabel(i)->text();
    CEditLabelDlg labels(db, m_sink, &contact);
    labels.SetLabels(shown);
    QCOMPARE(labels.State().OpeningLabels(), shown);
    labels.Edit(index)->setText(typed);
    labels.OnOK();
    QCOMPARE(labels.result(), int(QDialog::Accepted));
    QVERIFY(labels.State().IsModified());
    // OnOK puts the stored text back into the edit, so a cleared box reads Field3 afterwards.
    QCOMPARE(labels.Edit(index)->text(), stored);

    // One row per field, and only the changed one written.
    QCOMPARE(CountRows(db, QStringLiteral("select des from FieldDes where field_id = ?"), {index}), 1);
    QCOMPARE(CountRows(db, QStringLiteral("select des from FieldDes")), 1);
    LoadFieldLabels(db, &contact);
    QCOMPARE(contact.FieldLabel(index)->text(), stored);
    QVERIFY(m_sink.Texts().isEmpty());
}

// What counts is the difference between the final and the opening text, not whether a label was
// touched. Index 4 goes from Field5: to Something and back and gets no row, so index 5 is the one
// row written.
void TestContactInfo::labelTypedBackWritesNothing()
{
    CHybridDatabase &db = m_fixture->Db();
    CFieldLabelState state(db, m_sink);
    QStringList opening;
    for (int i = 1; i <= 10; ++i)
        opening << QStringLiteral("Field%1:").arg(i);
    state.Open(opening);
    state.SetLabel(4, QStringLiteral("Something"));
    state.SetLabel(4, QStringLiteral("Field5:"));
    // Case matters: this one differs.
    state.SetLabel(5, QStringLiteral("field6:"));
    QVERIFY(state.Accept());
    QCOMPARE(CountRows(db, QStringLiteral("select des from FieldDes")), 1);
    // The extra parentheses keep the comma inside QMap<int, QString> from splitting the macro
    // argument.
    QCOMPARE(ReadFieldLabels(db), (QMap<int, QString>{{5, QStringLiteral("field6:")}}));
}

// SQLite's abort undoes the failing insert but not the delete that ran before it. StoreLabel
// therefore has to undo both together, or the person using the dialog would lose the old caption.
void TestContactInfo::failedLabelWriteKeepsTheOldLabel()
{
    CHybridDatabase &db = m_fixture->Db();
    db.ExecuteSQL(QStringLiteral("insert into FieldDes (field_id, des) values (?, ?)"), {1, QStringLiteral("kept")});
    // A trigger that refuses the new caption makes the insert fail after the delete ran.
    db.ExecuteSQL(QStringLiteral("create trigger refuse before insert on FieldDes when new.des = 'refused' "
                                 "begin select raise(abort, 'refused by the test'); end"));
    CFieldLabelState state(db, m_sink);
    QString label = QStringLiteral("refused");
    QVERIFY(!state.StoreLabel(1, label));
    QVERIFY(!m_sink.Texts().isEmpty());
    QCOMPARE(ReadFieldLabels(db).value(1), QStringLiteral("kept"));
}

// Supplies main with the application object that the dialogs need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestContactInfo)
#include "tst_contact_info.moc"
