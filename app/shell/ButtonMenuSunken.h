#pragma once
// The menu button drawn sunken like a combo box, with a combo-box drop button.

#include "shell/ButtonMenu.h"

class CButtonMenuSunken : public CButtonMenu
{
    Q_OBJECT
public:
    using CButtonMenu::CButtonMenu;

    void DrawFrame(QPainter &painter, bool pressed, bool focused, const QRect &rect) override;
    void DrawArrow(QPainter &painter, bool pressed, bool focused, const QRect &rect) override;
};
