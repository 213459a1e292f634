#pragma once
// Stands in for the main view toward the export: answers the filter messages from a set of
// (person, entry) pairs and records what it was asked.

#include "shell/ProgramMessages.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

class CFakeFilterView : public QObject
{
public:
    QSet<QPair<long, long>> m_inFilter;
    QList<LPARAM> m_lookups;
    int m_questions = 0;

protected:
    bool event(QEvent *event) override
    {
        auto *message = static_cast<CProgramMessageEvent *>(event);
        switch (CProgramMessageEvent::MessageOf(event)) {
        case UWM_FILTERLOOKUP:
            m_lookups.append(message->LParam());
            return true;
        case UWM_ISINFILTER:
            ++m_questions;
            message->SetResult(m_inFilter.contains({long(message->WParam()), long(message->LParam())}) ? 1 : 0);
            return true;
        default:
            return QObject::event(event);
        }
    }
};
