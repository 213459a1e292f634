#pragma once
// Where the stored ODBC password lives: an interface so the program uses the desktop keyring
// and tests use an in-memory store. A store that cannot keep a secret says so; the password
// is then not kept and the user types it when connecting.

#include <QHash>
#include <QString>

#include <optional>

class CPasswordStore
{
public:
    virtual ~CPasswordStore() = default;
    // Keeps `secret` under `key`; false when no store answered (nothing is kept then).
    virtual bool StorePassword(const QString &key, const QString &secret) = 0;
    // The secret kept under `key`, or nothing when none is kept or no store answered.
    virtual std::optional<QString> ReadPassword(const QString &key) = 0;
    // Forgets the secret under `key` (no error when none was kept).
    virtual void DeletePassword(const QString &key) = 0;
};

// Keeps secrets in memory; `SetAvailable(false)` makes it answer like a missing keyring.
class CMemoryPasswordStore : public CPasswordStore
{
public:
    bool StorePassword(const QString &key, const QString &secret) override
    {
        if (!m_available)
            return false;
        m_secrets.insert(key, secret);
        return true;
    }
    std::optional<QString> ReadPassword(const QString &key) override
    {
        if (!m_available || !m_secrets.contains(key))
            return std::nullopt;
        return m_secrets.value(key);
    }
    void DeletePassword(const QString &key) override { m_secrets.remove(key); }

    void SetAvailable(bool available) { m_available = available; }
    bool Contains(const QString &key) const { return m_secrets.contains(key); }

private:
    QHash<QString, QString> m_secrets;
    bool m_available = true;
};
