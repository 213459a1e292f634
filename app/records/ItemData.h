#pragma once
// The common interface of the record list's items: a person or one measurement entry.
// Every operation has a neutral body here, so any item can be asked anything (a person
// answers -1 for its weight); persons and entries override what they hold.

#include <QString>

// One chart comment of an entry (a `chart_data` row): chart id 1 to 5 and its text.
struct _TAGChartComment
{
    int chartId = 0;
    QString comment;
};

class CItemData
{
public:
    enum Kind { KindPerson = 1, KindEntry = 2 };

    virtual ~CItemData();

    virtual void SetFirstName(const QString &text);
    virtual QString GetFirstName() const;
    virtual void SetLastName(const QString &text);
    virtual QString GetLastName() const;

    virtual void SetAge(double days);
    virtual double GetAge() const;
    virtual void SetWeight(double kg);
    virtual double GetWeight() const;
    virtual void SetHeight(double cm);
    virtual double GetHeight() const;

    virtual void SetStatusText(const QString &text);
    virtual QString GetStatusText() const;
    virtual void SetIndicatorText(const QString &text);
    virtual QString GetIndicatorText() const;
    virtual void SetCutoffText(const QString &text);
    virtual QString GetCutoffText() const;
    virtual void SetSummaryText(const QString &text);
    virtual QString GetSummaryText() const;
    virtual void SetExtraText(const QString &text);
    virtual QString GetExtraText() const;

    // Measurement texts ("%.2f"); a unit flag of 1 asks for pounds or inches.
    virtual QString GetWeightText(int unitFlag) const;
    virtual QString GetHeightText(int unitFlag) const;
    virtual QString GetWaistText(int unitFlag) const;
    virtual QString GetHeadCircumferenceText(int unitFlag) const;

    virtual void AddChartComment(const _TAGChartComment *comment);
    virtual int GetChartCommentCount() const;
    virtual const _TAGChartComment *GetChartCommentAt(int index) const;
    virtual const _TAGChartComment *FindChartComment(int chartId) const;

    bool IsPerson() const { return m_kind == KindPerson; }
    bool IsEntry() const { return m_kind == KindEntry; }

    int m_gender = 1;            // 1 male, 0 female, 3 unknown; an entry carries its person's code
    int m_id = -1;               // the person id (an entry holds its person's id)
    int m_kind;                  // KindPerson or KindEntry
    int m_entriesNotLoaded = 1;  // persons: the entries still have to be read
    CItemData *m_next = nullptr; // persons: first entry; entries: next entry (links, owns nothing)
    CItemData *m_currentEntry = nullptr; // persons: the entry last selected in the tree

protected:
    explicit CItemData(int kind) : m_kind(kind) {}
    CItemData(const CItemData &) = default;
    CItemData &operator=(const CItemData &) = default;
};

// Links `entry` into the person's entry list before the first entry of the same or a
// greater age, so the list is in ascending age with the newest of equal ages first.
void AddEntrySortedByAge(CItemData *person, CItemData *entry);
