#include "shell/KeychainPasswordStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <type_traits>

namespace {
// Runs one keychain job to its end (or the time limit); true when it finished without error.
// A job that outlives the wait deletes itself when the keyring finally answers.
template <class Job>
bool RunJob(Job *job, int timeoutMs, QString *text = nullptr)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false); // never fall back to a clear-text file
    if (!QCoreApplication::instance()) {
        delete job; // the keyring is reached through the event loop
        return false;
    }
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError;
    if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
        if (ok && text)
            *text = job->textData();
    }
    delete job;
    return ok;
}
} // namespace

CKeychainPasswordStore::CKeychainPasswordStore(const QString &service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

bool CKeychainPasswordStore::StorePassword(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    return RunJob(job, m_timeoutMs);
}

std::optional<QString> CKeychainPasswordStore::ReadPassword(const QString &key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    QString secret;
    if (!RunJob(job, m_timeoutMs, &secret))
        return std::nullopt;
    return secret;
}

void CKeychainPasswordStore::DeletePassword(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    RunJob(job, m_timeoutMs);
}
