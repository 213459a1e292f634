/*
 * Keeps a current person and entry with a mode number, and rebuilds one HTML label from them after
 * each change. AddEntry, AddRecord and LoadRecord set these fields and then call ShowText; the
 * getters and FillReport read the same fields. Units come from the settings through
 * LoadUnitSettings and affect only how weight and height are shown.
 */
#include "shell/EntryPanePlaceholder.h"

#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

CEntryPanePlaceholder::CEntryPanePlaceholder(CMessageSink &sink, const QString &reportPath, QWidget *parent)
    : QWidget(parent), m_sink(sink), m_reportPath(reportPath)
{
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_text);
    LoadUnitSettings();
    ShowText();
}

void CEntryPanePlaceholder::AddEntry()
{
    m_entry = nullptr;
    // With a person loaded this is a new entry for that person (2); without one it is a new person
    // as well (3), which IsNewPersonMode reports.
    m_mode = m_person ? 2 : 3;
    ShowText();
}

void CEntryPanePlaceholder::AddRecord()
{
    m_person = nullptr;
    m_entry = nullptr;
    m_mode = 3;
    ShowText();
}

int CEntryPanePlaceholder::LoadRecord(CEntryItemData *entry, CPersonItemData *person)
{
    // Both parts are needed. If either is null, the record shown before stays in place and 0 is
    // returned.
    if (!entry || !person)
        return 0;
    m_entry = entry;
    m_person = person;
    m_mode = 1;
    ShowText();
    return 1;
}

int CEntryPanePlaceholder::CalculateAndSave()
{
    m_sink.MessageBox(QStringLiteral("Calculate and Save is not available yet."), MB_OK | MB_ICONINFORMATION);
    return 0;
}

void CEntryPanePlaceholder::FillReport(int)
{
    QString html = QStringLiteral("<html><body><h2>Individual Report</h2>");
    if (m_person && m_entry) {
        // Names and summary are free text going into HTML, so they are escaped; a name with "<"
        // would otherwise be read as a tag.
        html += QStringLiteral("<p>") + (m_person->GetFirstName() + QLatin1Char(' ') + m_person->GetLastName()).toHtmlEscaped() +
                QStringLiteral("</p><p>Test date: ") + DateText(m_entry->m_testDate) + QStringLiteral("</p><p>") +
                m_entry->GetSummaryText().toHtmlEscaped() + QStringLiteral("</p>");
    } else {
        html += QStringLiteral("<p>No entry is selected.</p>");
    }
    html += QStringLiteral("</body></html>");
    // QFile::open() does not create missing folders, so the report's folder is made first.
    QDir().mkpath(QFileInfo(m_reportPath).absolutePath());
    QFile file(m_reportPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(html.toUtf8());
}

void CEntryPanePlaceholder::LoadUnitSettings()
{
    // Both units are stored in one value, length in the high word and weight in the low word, so
    // they must be written together. The label is not rebuilt here; new units show at the next
    // ShowText.
    quint32 units = kDefaultUnits;
    ReadSettingDword(QLatin1String(SettingName::Units), units);
    m_lengthUnit = SettingHighWord(units);
    m_weightUnit = SettingLowWord(units);
}

void CEntryPanePlaceholder::GetUnits(int &lengthUnit, int &weightUnit) const
{
    lengthUnit = m_lengthUnit;
    weightUnit = m_weightUnit;
}

QString CEntryPanePlaceholder::GetFirstName() const
{
    return m_person ? m_person->GetFirstName() : QString();
}

QString CEntryPanePlaceholder::GetLastName() const
{
    return m_person ? m_person->GetLastName() : QString();
}

void CEntryPanePlaceholder::ShowText()
{
    // The tags make QLabel treat the text as rich text, which is why the name below has to be
    // escaped.
    QString text = QStringLiteral("<b>Entry</b><br>");
    if (m_person) {
        text += (m_person->GetFirstName() + QLatin1Char(' ') + m_person->GetLastName()).toHtmlEscaped() +
                QStringLiteral("<br>Birthday: ") + DateText(m_person->m_birthday);
    } else {
        text += QStringLiteral("New person");
    }
    // An entry adds its lines below the person; after AddEntry or AddRecord there is none and the
    // text ends with the person part.
    if (m_entry) {
        text += QStringLiteral("<br>Test date: ") + DateText(m_entry->m_testDate) + QStringLiteral("<br>Weight: ") +
                m_entry->GetWeightText(m_weightUnit) + QStringLiteral("<br>Height: ") +
                m_entry->GetHeightText(m_lengthUnit);
    }
    m_text->setText(text);
}

int CEntryPanePlaceholder::GetPersonId() const
{
    // -1 means that no person is loaded.
    return m_person ? m_person->m_id : -1;
}

int CEntryPanePlaceholder::GetEntryId() const
{
    return m_entry ? m_entry->m_entryId : -1;
}
