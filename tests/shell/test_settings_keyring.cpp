// The keyring password store on a machine where no keyring answers: nothing is stored,
// nothing is read back, and the program is not kept waiting.
#include "shell/KeychainPasswordStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(KeychainPasswordStore, NoKeyringAnswersNotStored)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    CKeychainPasswordStore store(QStringLiteral("NovaGauge test"), 5000);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(store.StorePassword(QStringLiteral("ODBCPW"), QStringLiteral("secret")));
    EXPECT_FALSE(store.ReadPassword(QStringLiteral("ODBCPW")).has_value());
    store.DeletePassword(QStringLiteral("ODBCPW"));
    EXPECT_LT(timer.elapsed(), 12000);
}
