#pragma once
// One `persons` row in memory: the top-level node of the record tree, heading the list of
// its measurement entries in age order.

#include "records/ItemData.h"

#include <QDate>
#include <QString>

class CPersonItemData : public CItemData
{
public:
    CPersonItemData() : CItemData(KindPerson) {}

    void SetFirstName(const QString &text) override { m_firstName = text; }
    QString GetFirstName() const override { return m_firstName; }
    void SetLastName(const QString &text) override { m_lastName = text; }
    QString GetLastName() const override { return m_lastName; }

    QString GetIdentifier() const { return m_identifier; }
    QString GetRace() const { return m_race; }

    QDate m_birthday = QDate(1899, 12, 30); // the date value 0
    QString m_identifier;                   // ssn_or_other_id
    QString m_firstName;
    QString m_lastName;
    QString m_race;
    int m_scoresStale = 0;          // the standard changed since the entries were computed
    double m_fatherHeight = -1;     // cm
    double m_motherHeight = -1;     // cm
    double m_gestationalAge = -1;   // weeks
};
