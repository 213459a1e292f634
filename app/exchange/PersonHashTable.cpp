/*
 * Finds or creates persons by ID text and name, and works out the next free person and entry ids.
 * The chains only link nodes, while m_nodes owns them. FillNextEntryIds must run after the known
 * persons and their ids have been entered, because it updates existing nodes only.
 */
#include "exchange/PersonHashTable.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"

#include <QHash>

// "Al" and "B" give 65 + 108 + 66 = 239, bucket 39. Swapped names share a bucket, and the text
// comparison tells them apart.
int PersonKeyHash(const QString &firstName, const QString &lastName)
{
    quint64 sum = 0;
    for (QChar c : firstName)
        sum += c.unicode();
    for (QChar c : lastName)
        sum += c.unicode();
    return int(sum % CPersonHashTable::kBuckets);
}

int ComparePersonKey(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? (b.isEmpty() ? 0 : -1) : 1;
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// A query that fails to open also gives false.
bool HasContactInfo(CHybridDatabase &db, long personId)
{
    CHybridRecordset rs(&db);
    if (!rs.Open(QStringLiteral("select personid from contactinfo where personid = ?"), {int(personId)}))
        return false;
    return !rs.IsEOF();
}

CPersonNode *CPersonHashTable::FindOrAdd(const QString &idText, const QString &firstName, const QString &lastName)
{
    // `link` addresses the pointer to the current node, so after an unsuccessful search it is the
    // chain's empty end, be that the head or the last node's `next`.
    CPersonNode **link = &m_heads[size_t(PersonKeyHash(firstName, lastName))];
    for (; *link; link = &(*link)->next) {
        CPersonNode *node = *link;
        if (ComparePersonKey(node->idText, idText) == 0 && ComparePersonKey(node->firstName, firstName) == 0
            && ComparePersonKey(node->lastName, lastName) == 0)
            return node;
    }
    auto node = std::make_unique<CPersonNode>();
    node->idText = idText;
    node->firstName = firstName;
    node->lastName = lastName;
    *link = node.get();
    // Moving the owner leaves the node at its address, so the chain and returned pointers stay
    // valid until Clear.
    m_nodes.push_back(std::move(node));
    return *link;
}

void CPersonHashTable::Clear()
{
    m_heads.fill(nullptr);
    m_nodes.clear();
}

void CPersonHashTable::RaiseNextPersonId(long personId)
{
    // With 5 as the next id, person 7 raises it to 8 and person 3 then changes nothing.
    if (personId >= m_nextPersonId)
        m_nextPersonId = personId + 1;
}

void CPersonHashTable::FillNextEntryIds(CHybridDatabase &db)
{
    // One statement for all persons instead of one per person.
    QHash<long, long> next;
    CHybridRecordset rs(&db);
    if (rs.Open(QStringLiteral("select personid, max(entryid) from records group by personid"))) {
        for (; !rs.IsEOF(); rs.MoveNext())
            next.insert(rs.GetLong(0), rs.GetLong(1) + 1);
    }
    // Persons without entries have no row in the grouped result and so get the default 0.
    for (const auto &node : m_nodes)
        if (node->known)
            node->nextEntryId = next.value(node->personId, 0);
}
