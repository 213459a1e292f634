/*
 * Supplies the About box texts and picks the first acceptable web address from two settings
 * scopes.
 */
#include "shell/AboutState.h"

#include "shell/SettingsStore.h"

#include "Version.h"

QString CAboutState::VersionText()
{
    return QStringLiteral(NG_PRODUCT_NAME " Version " NG_VERSION_TEXT);
}

QString CAboutState::DescriptionText()
{
    return QStringLiteral("Health Data Management and Analysis system for Windows ");
}

void CAboutState::Load()
{
    const QString name = QString::fromLatin1(kWebSiteSetting);
    m_webSite = WebAddressFrom(ReadSettingString(name, 1));
    // The second read also happens when the first setting exists but was rejected.
    if (!m_webSite.isValid())
        m_webSite = WebAddressFrom(ReadSettingString(name, 0));
}

QUrl CAboutState::WebAddressFrom(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A host name typed without a scheme parses as a relative path, so its host is empty and it is
    // refused.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}
