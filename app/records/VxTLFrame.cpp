/*
 * Holds the record tree in a frame without margins, which can take over a placeholder's position
 * in a window. Selections in the tree are passed on as program messages to the target, or to the
 * parent if none is set.
 */
#include "records/VxTLFrame.h"

#include "records/ItemData.h"

#include "records/VxTreeListCtrl.h"
#include "shell/ProgramMessages.h"

#include <QVBoxLayout>

CVxTLFrame::CVxTLFrame(QWidget *parent) : QWidget(parent), m_tree(new CVxTreeListCtrl(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    connect(m_tree, &CVxTreeListCtrl::NodeSelected, this, &CVxTLFrame::OnNodeSelected);
}

bool CVxTLFrame::CreateOnPlaceholder(QWidget *placeholder)
{
    if (!placeholder || !placeholder->parentWidget())
        return false;
    // Reparented first, because the placeholder's geometry is relative to that parent. Changing
    // the parent hides a widget, hence the show below.
    setParent(placeholder->parentWidget());
    setGeometry(placeholder->geometry());
    setFont(placeholder->parentWidget()->font());
    placeholder->hide();
    show();
    return true;
}

QObject *CVxTLFrame::MessageTarget() const
{
    return m_target ? m_target.data() : parentWidget();
}

void CVxTLFrame::OnNodeSelected(QTreeWidgetItem *node, CItemData *item)
{
    // Both pointers travel as integers and stay owned by the tree's side; the receiver casts them
    // back.
    SendProgramMessage(MessageTarget(), UWM_TREESELCHANGED, reinterpret_cast<WPARAM>(node),
                       reinterpret_cast<LPARAM>(item));
}
