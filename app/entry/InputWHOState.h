#pragma once
// State of the motor-milestone section: the ages in months at which a child reached the
// six gross motor milestones, as typed. They belong to the person (one motor_milestones
// row each), not to an entry.

#include <QString>

#include <array>

class CHybridDatabase;
class CMessageSink;

class CInputWHOState
{
public:
    static constexpr int kCount = 6;
    // Largest accepted age in months.
    static constexpr double kMaxMonths = 60;
    // Sitting without support, standing with assistance, hands-and-knees crawling, walking
    // with assistance, standing alone, walking alone: the table's column order.
    static const char *ColumnName(int index);
    static const char *MilestoneName(int index);

    void Clear();
    // Checks every text: empty, or a number of months in 0..kMaxMonths. Reads the values
    // (-1 for empty). 1, or 0 after a message.
    int Validate(CMessageSink &sink);
    // Replaces the person's row with the values of the last Validate (throws CDBException).
    void SaveMilestones(CHybridDatabase &db, int personId) const;
    // Empties the texts and fills them from the person's row (ages above 0 only).
    void LoadMilestones(CHybridDatabase &db, int personId);

    std::array<QString, kCount> m_texts;
    std::array<double, kCount> m_values{-1, -1, -1, -1, -1, -1};
};
