// "Calculate and Save": every check first, then the scores, then one transaction of writes,
// and only after it committed the changes in memory and the message to the main view.

#include "entry/InputWndState.h"

#include "entry/InputWndCommon.h"
#include "records/EntryItemData.h"
#include "records/HybridDatabase.h"
#include "records/PersonItemData.h"
#include "records/RecordsSchema.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/SharedRoutines.h"

#include <QDir>

#include <cmath>

namespace {

// An optional number as stored: -1 when empty, else the value in single precision.
double OptionalFloat(const QString &text)
{
    // Unreadable text also gives -1, though CalculateAndSave has refused such text before it gets
    // here. Single precision turns 170.2 into about 170.199997; Round2 restores 170.20 for the
    // database.
    double v = -1;
    if (text.trimmed().isEmpty() || !InputText::ReadNumber(text, v))
        return -1;
    return double(float(v));
}

// IsNumericText and, beyond it, one readable number ("1.2.3" passes the first only).
bool IsNumberOrEmpty(const QString &text)
{
    // Text made of blanks alone does not count as empty here; ReadNumber refuses it, so the check
    // fails.
    if (text.isEmpty())
        return true;
    double v = 0;
    return IsNumericText(text) && InputText::ReadNumber(text, v);
}

// Stands in for an empty date field, both in the database and in the item objects.
const QDate kMissingDate(1900, 1, 1);
// Dates of this year or earlier show as no date.
constexpr int kLastYearOfNoDate = 1900;

} // namespace

void CInputWndState::TellTableError(CInputCalculator &calculator, CMessageSink &sink)
{
    QString file, reason;
    // The error is taken before the list is consulted, so it is cleared even when nothing is
    // shown. Each file is reported once for the life of this state.
    if (!calculator.TakeTableError(file, reason) || m_toldTables.contains(file))
        return;
    m_toldTables.append(file);
    sink.MessageBox(QStringLiteral("The reference table %1 cannot be used (%2). The scores that need it are "
                                   "not shown.")
                        .arg(QDir::toNativeSeparators(file), reason),
                    MB_OK | MB_ICONWARNING);
}

int CInputWndState::ValidateDatesAndAge(CMessageSink &sink) const
{
    // Empty fields pass: whether the dates or the age are enough is decided later by
    // GetAgeInMonths. The first failing check shows its message and ends the validation.
    const QDate test = InputText::ReadDate(m_testDate);
    // 1900 and earlier cannot be told from the stored "no date" (1900-01-01) and show empty.
    if (!m_testDate.isEmpty() && !(test.isValid() && test.year() > kLastYearOfNoDate)) {
        sink.MessageBox(QStringLiteral("Invalid Test Date input!"), MB_OK);
        return 0;
    }
    const QDate birth = InputText::ReadDate(m_birthday);
    if (!m_birthday.isEmpty() && !(birth.isValid() && birth.year() > kLastYearOfNoDate)) {
        sink.MessageBox(QStringLiteral("Invalid Birthday input!"), MB_OK);
        return 0;
    }
    if (!IsNumberOrEmpty(m_age)) {
        sink.MessageBox(QStringLiteral("Invalid Age input!"), MB_OK);
        return 0;
    }
    // An empty field gives an invalid date, so the order is compared only when both were entered.
    // Equal dates are accepted, which allows an entry on the day of birth.
    if (test.isValid() && birth.isValid() && test < birth) {
        sink.MessageBox(QStringLiteral("The Test Date is before the Birthday!"), MB_OK);
        return 0;
    }
    return 1;
}

int CInputWndState::ValidateParentsAndGestation(CMessageSink &sink) const
{
    // All three values are optional; an empty one is stored as -1.
    if (!IsNumberOrEmpty(m_fatherStature)) {
        sink.MessageBox(QStringLiteral("Invalid father's stature value"), MB_OK);
        return 0;
    }
    if (!IsNumberOrEmpty(m_motherStature)) {
        sink.MessageBox(QStringLiteral("Invalid mother's stature value"), MB_OK);
        return 0;
    }
    if (!IsNumberOrEmpty(m_gestationalAge)) {
        sink.MessageBox(QStringLiteral("Invalid Gestatioanl Age value"), MB_OK);
        return 0;
    }
    return 1;
}

int CInputWndState::CalculateAndSave(CHybridDatabase &db, CInputCalculator &calculator, CMessageSink &sink,
                                     QObject *mainView)
{
    // Returns 1 only after the commit. Until then the new ids and results live in local variables,
    // so a refused check or a failed write leaves m_personId, m_entryId, m_mode and the person and
    // entry objects as they were.
    if (!db.IsOpen()) {
        sink.MessageBox(QStringLiteral("Please connect to a database!"), MB_OK);
        return 0;
    }
    if (!ValidateDatesAndAge(sink) || !ValidateParentsAndGestation(sink))
        return 0;
    // The comment being edited is still in m_comment. Filing it under its chart first lets the
    // loops over m_chartComments below include it.
    ExchangeChartComment(m_commentChart, true);
    {
        // Only the tables this calculation cannot use are told about below.
        QString file, reason;
        calculator.TakeTableError(file, reason);
    }

    const QDate testDate = m_testDate.isEmpty() ? kMissingDate : InputText::ReadDate(m_testDate);
    _TAGResultdata results{};
    // Normalised on a copy that serves only RaceCode; m_race is saved as it was typed.
    QString race = m_race;
    NormalizeRace(race);
    results.flags = GetRiskFlags();
    const int sectionMask = GetSectionMask();

    double months = 0;
    // Every score depends on the age, so the save stops here if neither the dates nor the age
    // field yields one.
    if (!GetAgeInMonths(months)) {
        sink.MessageBox(QStringLiteral("Please enter Birthday and Test date, or Age"), MB_OK);
        return 0;
    }
    const int standard = int(calculator.GetChartType());
    // Has to run before the blood section, which is given the weight, height and waist that m_cdc
    // holds in kilograms and centimetres. Both add to the same results.
    if (!m_cdc.ValidateAndCompute(calculator, sink, months, m_gender, results, RaceCode(race)))
        return 0;
    if (!m_blood.ValidateAndCompute(calculator, sink, months, m_cdc.m_weightKg, m_cdc.m_heightCm, m_cdc.m_waistCm,
                                    m_gender, results))
        return 0;
    if (!m_who.Validate(sink))
        return 0;

    // Months times 30.4375 need not give back the whole days they came from (731 days
    // became 730.99999...); a day is only dropped for a real fraction.
    const int ageDays = int(std::trunc(months * kDaysPerMonth + 1e-6));
    const int labUnitMask = m_blood.GetLabUnitMask();

    const QDate birthday = m_birthday.isEmpty() ? kMissingDate : InputText::ReadDate(m_birthday);
    double father = OptionalFloat(m_fatherStature);
    double mother = OptionalFloat(m_motherStature);
    const double gestation = OptionalFloat(m_gestationalAge);
    // Length unit 1 means the statures were typed in inches, and they are stored in centimetres.
    // The -1 of a missing value must not be multiplied, or it would no longer be recognised as
    // missing.
    if (m_lengthUnit == 1) {
        if (father > -1)
            father = double(float(father * CInputCDCState::kInch));
        if (mother > -1)
            mother = double(float(mother * CInputCDCState::kInch));
    }

    // A pane that never had a person (Add Entry before any record) saves a new one rather
    // than entries of person -1.
    const bool newPerson = m_mode == ModeNewPerson || m_personId < 0;
    int personId = m_personId;
    int entryId = m_entryId;
    bool written = false;

    // The exact opposite of the condition under which the lambda below reuses the entry id; the
    // two must be changed together.
    const bool newEntry = newPerson || m_mode != ModeUpdate || entryId < 0;
    const auto save = [&] {
        // The lambda may run again with new ids, so each run starts from the members. Otherwise,
        // in ModeUpdate with no entry yet, a second run would find the first run's entryId, take
        // it for an existing entry and go down the delete path.
        personId = m_personId;
        entryId = m_entryId;
        CHybridTransaction transaction(db);
        // The order must match the columns of both statements below. The person id goes in front
        // for the insert and at the end for the update, where it belongs to the where clause.
        const QVariantList personValues{m_identifier,
                                        m_firstName,
                                        m_lastName,
                                        birthday,
                                        m_gender,
                                        m_race,
                                        InputText::Round2(gestation),
                                        InputText::Round2(father),
                                        InputText::Round2(mother)};
        if (newPerson) {
            personId = int(NextPersonId(db));
            // Leaves written false, which makes the whole save return 0.
            if (personId < 0)
                return;
            QVariantList values{personId};
            values.append(personValues);
            db.ExecuteSQL(QStringLiteral("insert into persons (personid, ssn_or_other_id, fname, lname, birthday, "
                                         "gender, race, gestational_age, father_height, mother_height) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values);
        } else {
            QVariantList values = personValues;
            values.append(personId);
            db.ExecuteSQL(QStringLiteral("update persons set ssn_or_other_id = ?, fname = ?, lname = ?, birthday = ?, "
                                         "gender = ?, race = ?, gestational_age = ?, father_height = ?, "
                                         "mother_height = ? where personid = ?"),
                          values);
        }
        // An existing entry is replaced by deleting its row and inserting it again under the same
        // id, so one insert statement serves both new and changed entries.
        if (!newPerson && m_mode == ModeUpdate && entryId >= 0) {
            db.ExecuteSQL(QStringLiteral("delete from records where entryid = %1 and personid = %2")
                              .arg(entryId)
                              .arg(personId));
        } else {
            entryId = int(NextEntryId(db, personId));
        }
        // Milestones are saved for the person, not the entry, so only the person id is passed.
        m_who.SaveMilestones(db, personId);

        // 24 columns take 23 bound values, because status is the literal 1 after the eighteenth.
        // The column names do not follow the members: fbt takes the triglycerides, bhc the HDL, fg
        // the glucose and tchl the total cholesterol. Age is stored in whole days.
        db.ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                     "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, "
                                     "notes, smoker, hyper, uimask, unitmask) values "
                                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                      {personId,
                       entryId,
                       testDate,
                       QDate::currentDate(),
                       double(ageDays),
                       InputText::Round2(m_cdc.m_heightCm),
                       InputText::Round2(m_cdc.m_weightKg),
                       m_blood.m_systolic,
                       m_blood.m_diastolic,
                       InputText::Round2(m_cdc.m_headCm),
                       InputText::Round2(m_blood.m_triglycerides),
                       InputText::Round2(m_blood.m_hdl),
                       InputText::Round2(m_blood.m_glucose),
                       InputText::Round2(m_blood.m_totalCholesterol),
                       InputText::Round2(m_cdc.m_waistCm),
                       InputText::Round2(m_cdc.m_armCm),
                       InputText::Round2(m_cdc.m_subscapularMm),
                       InputText::Round2(m_cdc.m_tricepsMm),
                       m_notes,
                       m_smoker,
                       m_treatment,
                       sectionMask,
                       labUnitMask});

        // Lets the delete run once, ahead of the first insert; repeated in the loop it would
        // remove the comments just written.
        bool deleted = false;
        for (const _TAGChartComment &c : m_chartComments) {
            if (c.comment.isEmpty())
                continue;
            if (!deleted) {
                db.ExecuteSQL(QStringLiteral("delete from chart_data where entry_id = %1 and personid = %2")
                                  .arg(entryId)
                                  .arg(personId));
                deleted = true;
            }
            db.ExecuteSQL(QStringLiteral("insert into chart_data (personid, entry_id, chart_id, comment) "
                                         "values (?, ?, ?, ?)"),
                          {personId, entryId, c.chartId, c.comment});
        }
        transaction.Commit();
        // Set only after Commit, so a run that left early is not taken for a save.
        written = true;
    };
    // Another workstation may have taken the new ids between reading and writing them.
    const auto idsTaken = [&] {
        // Only ids chosen in this run count. When an existing entry is updated its ids are of
        // course present, and that must not pass for a collision.
        return (newPerson && PersonIdExists(db, personId)) || (newEntry && EntryIdExists(db, personId, entryId));
    };
    const bool ok = CatchDatabaseErrors(sink, [&] { RunWithNewIds(save, idsTaken); });
    // Two different failures: ok is false after a database error, while written alone is false
    // when no person id could be had.
    if (!ok || !written)
        return 0;

    // Memory follows the database only now that every statement has succeeded.
    m_personId = personId;
    m_entryId = entryId;
    m_results = results;
    m_savedTestDate = testDate;
    // Both objects may be absent; the database and this state are then still up to date. The
    // statures go in as computed, whereas the database has them rounded to two decimals.
    if (m_person) {
        m_person->m_identifier = m_identifier;
        m_person->m_birthday = birthday;
        m_person->SetFirstName(m_firstName);
        m_person->SetLastName(m_lastName);
        m_person->m_gender = m_gender;
        m_person->m_race = m_race;
        m_person->m_gestationalAge = gestation;
        m_person->m_fatherHeight = father;
        m_person->m_motherHeight = mother;
    }
    if (m_entry) {
        CEntryItemData &e = *m_entry;
        e.m_id = personId;
        e.m_entryId = entryId;
        e.m_gender = m_gender;
        e.SetAge(double(ageDays));
        e.SetHeight(m_cdc.m_heightCm);
        e.SetWeight(m_cdc.m_weightKg);
        e.m_headCircumference = m_cdc.m_headCm;
        e.m_systolic = m_blood.m_systolic;
        e.m_diastolic = m_blood.m_diastolic;
        e.m_triglycerides = m_blood.m_triglycerides;
        e.m_hdl = m_blood.m_hdl;
        e.m_glucose = m_blood.m_glucose;
        e.m_totalCholesterol = m_blood.m_totalCholesterol;
        e.m_waist = m_cdc.m_waistCm;
        e.m_armCircumference = m_cdc.m_armCm;
        e.m_subscapular = m_cdc.m_subscapularMm;
        e.m_triceps = m_cdc.m_tricepsMm;
        e.m_smoker = m_smoker;
        e.m_hypertension = m_treatment;
        e.m_sectionMask = sectionMask;
        e.m_labUnitMask = labUnitMask;
        e.m_testDate = testDate;
        e.m_updateDate = QDate::currentDate();
        e.m_status = 1;
        e.m_results = results;
        // Apart from gender and standard the calculator gets only the entry, so the age,
        // measurements and results must be assigned before this call.
        calculator.EvaluateNutritionStatus(&e, m_gender, standard);
        e.m_notes = m_notes;

        // Replace the comments of the charts that have one, keep the others.
        std::vector<_TAGChartComment> kept;
        // Copies rather than pointers, because the entry's list is cleared before they are added
        // back. If the entry has comments for charts 1 and 3 and the pane has some for 3 and 5,
        // the result is the old 1, the new 3 and an added 5.
        for (int i = 0; i < e.GetChartCommentCount(); ++i)
            kept.push_back(*e.GetChartCommentAt(i));
        for (const _TAGChartComment &c : m_chartComments) {
            if (c.comment.isEmpty())
                continue;
            bool replaced = false;
            for (_TAGChartComment &k : kept) {
                if (k.chartId == c.chartId) {
                    k.comment = c.comment;
                    replaced = true;
                }
            }
            if (!replaced)
                kept.push_back(c);
        }
        e.ClearChartComments();
        for (const _TAGChartComment &k : kept)
            e.AddChartComment(&k);
    }

    // A table that could not be used does not stop the save; the user is told afterwards which
    // scores are missing.
    TellTableError(calculator, sink);
    SendProgramMessage(mainView, UWM_ENTRYSAVED, WPARAM(m_entry), LPARAM(m_person));
    // From here on the pane holds a stored entry, so saving again replaces it instead of adding
    // another.
    m_mode = ModeUpdate;
    return 1;
}
