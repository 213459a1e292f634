#pragma once
// The persons the Excel import has seen, so that each sheet row finds its person without a
// query: 50 chains keyed by the sum of the name's UTF-16 code units, matched on ID text,
// first name and last name (without case), filled from the persons table before the first
// row and growing with every person the import adds.

#include <QString>

#include <array>
#include <memory>
#include <vector>

class CHybridDatabase;

struct CPersonNode
{
    CPersonNode *next = nullptr;
    QString firstName;
    QString lastName;
    QString idText;
    long personId = -1;   // valid when known
    bool known = false;   // read from the database or added by this import
    long nextEntryId = 0; // the entry id the person's next imported entry takes
};

class CPersonHashTable
{
public:
    static constexpr int kBuckets = 50;

    CPersonHashTable() = default;
    ~CPersonHashTable() { Clear(); }
    CPersonHashTable(const CPersonHashTable &) = delete;
    CPersonHashTable &operator=(const CPersonHashTable &) = delete;

    // The first node of the name's chain whose three texts match; without one a new node
    // (not known, next entry id 0) is appended to the chain.
    CPersonNode *FindOrAdd(const QString &idText, const QString &firstName, const QString &lastName);
    // Frees every node; the next person id stays.
    void Clear();
    // The next person id becomes personId + 1 unless it is above that already.
    void RaiseNextPersonId(long personId);
    // The next entry id of every known node: one more than its largest entry in `db`, 0 for
    // a person without entries.
    void FillNextEntryIds(CHybridDatabase &db);

    long NextPersonId() const { return m_nextPersonId; }
    // Back to an empty persons table's first id, 0.
    void ResetNextPersonId() { m_nextPersonId = 0; }
    // Hands out the next person id and counts on.
    long TakeNextPersonId() { return m_nextPersonId++; }
    int Count() const { return int(m_nodes.size()); }

private:
    std::array<CPersonNode *, kBuckets> m_heads{};
    std::vector<std::unique_ptr<CPersonNode>> m_nodes;
    long m_nextPersonId = 0;
};

// The bucket 0-49 of a name: its UTF-16 code units summed, modulo 50 (case counts).
int PersonKeyHash(const QString &firstName, const QString &lastName);
// Orders two key texts: two empty texts are equal, an empty text comes first, others
// compare without case. 0 when equal.
int ComparePersonKey(const QString &a, const QString &b);
// Whether the person has a contactinfo row.
bool HasContactInfo(CHybridDatabase &db, long personId);
