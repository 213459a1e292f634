#pragma once
// The menu of colour swatches the colour picker opens: each item shows its colour and name.

#include "shell/OdMenu.h"
#include "shell/SharedRoutines.h"

#include <QList>
#include <QString>

class CMenuColor : public COdMenu
{
    Q_OBJECT
public:
    class CMenuData : public COdMenuData
    {
    public:
        CMenuData(const QString &name, COLORREF colour) : m_strName(name), m_crColor(colour) {}
        QString m_strName;
        COLORREF m_crColor;
    };

    using COdMenu::COdMenu;

    void MeasureContent(int id, const COdMenuData *data, int &width, int &height) const override;
    void DrawContent(int id, const COdMenuData *data, QPainter &painter, const QRect &rect, bool selected,
                     bool grayed, bool ticked) override;
    // Left and (exclusive) right x of the swatch.
    virtual void GetSwatchBounds(int &left, int &right) const;
};

// The 16 standard colours, "Black" to "White", made once for the whole run.
const QList<CMenuColor::CMenuData> &StandardMenuColors();
