/*
 * Checks six milestone ages and moves them between text, numbers and the motor_milestones table.
 * Validate turns the texts into m_values, and SaveMilestones writes those numbers, not the texts,
 * so a successful Validate has to come first. LoadMilestones goes the other way and fills the
 * texts but not m_values. Names, texts, values and SQL columns share one order, so a change to it
 * must be made in all of them.
 */
#include "entry/InputWHOState.h"

#include "entry/InputWndCommon.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"

const char *CInputWHOState::ColumnName(int index)
{
    static const char *const names[kCount] = {"Sitting_without_support", "Standing_with_assistance",
                                              "Hands_knees_crawling",    "Walking_with_assistance",
                                              "Standing_alone",          "Walking_alone"};
    // An index outside the table gives an empty string rather than a null pointer.
    return (index >= 0 && index < kCount) ? names[index] : "";
}

const char *CInputWHOState::MilestoneName(int index)
{
    static const char *const names[kCount] = {"Sitting without support", "Standing with assistance",
                                              "Hands/knees crawling",    "Walking with assistance",
                                              "Standing alone",          "Walking alone"};
    return (index >= 0 && index < kCount) ? names[index] : "";
}

void CInputWHOState::Clear()
{
    for (QString &t : m_texts)
        t.clear();
}

int CInputWHOState::Validate(CMessageSink &sink)
{
    for (int i = 0; i < kCount; ++i) {
        // Reset before reading, so a blank or refused text leaves -1. After a refusal, the entries
        // further on still hold their earlier values.
        m_values[size_t(i)] = -1;
        const QString &text = m_texts[size_t(i)];
        if (text.trimmed().isEmpty())
            continue;
        double v = 0;
        // The range is tested before rounding, so 60 passes and 60.004 is refused. An age of 0 is
        // accepted.
        if (!InputText::ReadNumber(text, v) || v < 0 || v > kMaxMonths) {
            sink.MessageBox(QStringLiteral("%1 is out of range (0 - %2 months).")
                                .arg(QString::fromLatin1(MilestoneName(i)), QString::number(kMaxMonths)),
                            MB_OK);
            return 0;
        }
        m_values[size_t(i)] = InputText::Round2(v);
    }
    return 1;
}

void CInputWHOState::SaveMilestones(CHybridDatabase &db, int personId) const
{
    // Deleting first works whether or not the person already has a row, and keeps the insert from
    // adding a second one.
    db.ExecuteSQL(QStringLiteral("delete from motor_milestones where personid = %1").arg(personId));
    // The person comes first and the ages follow in index order, matching the placeholders below.
    // A blank milestone is stored as -1.
    QVariantList values{personId};
    for (double v : m_values)
        values.append(v);
    db.ExecuteSQL(QStringLiteral("insert into motor_milestones (personid, Sitting_without_support, "
                                 "Standing_with_assistance, Hands_knees_crawling, Walking_with_assistance, "
                                 "Standing_alone, Walking_alone) values (?, ?, ?, ?, ?, ?, ?)"),
                  values);
}

void CInputWHOState::LoadMilestones(CHybridDatabase &db, int personId)
{
    // Emptied before any return, so a person without a row, or a failed open, does not show the
    // previous person's ages.
    Clear();
    if (personId == -1)
        return;
    CHybridRecordset rs(&db);
    if (!rs.Open(QStringLiteral("Select Sitting_without_support, Standing_with_assistance,Hands_knees_crawling,"
                                "Walking_with_assistance,Standing_alone,Walking_alone from motor_milestones "
                                "where personid = %1")
                     .arg(personId)))
        return;
    if (!rs.IsEOF()) {
        for (int i = 0; i < kCount; ++i) {
            // Column i of the select fills text i. The -1 stored for a blank milestone fails the
            // test below, so its text stays empty.
            const double v = rs.GetDouble(i);
            if (v > 0)
                m_texts[size_t(i)] = InputText::Fixed(v, 2);
        }
    }
    rs.Close();
}
