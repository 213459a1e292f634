#pragma once
// What the About box shows: the product and version of this build, and the address the
// "Web Site" button opens, kept in the `WEBSITE` setting (none is built in).

#include <QString>
#include <QUrl>

class CAboutState
{
public:
    static constexpr char kWebSiteSetting[] = "WEBSITE";

    // "NovaGauge Pro Version 5.0.0" for this build.
    static QString VersionText();
    static QString DescriptionText();

    // Reads the address: the installation's (system-wide) setting, else the user's. Only a
    // web address (http or https) counts; anything else leaves the button hidden.
    void Load();
    bool HasWebSite() const { return m_webSite.isValid(); }
    QUrl WebSite() const { return m_webSite; }

    static QUrl WebAddressFrom(const QString &text);

private:
    QUrl m_webSite;
};
