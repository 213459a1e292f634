#pragma once
// The desktop keyring (Secret Service and the like, through QtKeychain) as password store.
// Each call waits for the keyring's answer with a time limit; no answer means "not stored".
// Secrets never go to a settings file, even when no keyring answers.

#include "shell/PasswordStore.h"

class CKeychainPasswordStore : public CPasswordStore
{
public:
    explicit CKeychainPasswordStore(const QString &service = QStringLiteral("Quarrow NGPro50"), int timeoutMs = 10000);

    bool StorePassword(const QString &key, const QString &secret) override;
    std::optional<QString> ReadPassword(const QString &key) override;
    void DeletePassword(const QString &key) override;

private:
    QString m_service;
    int m_timeoutMs;
};
