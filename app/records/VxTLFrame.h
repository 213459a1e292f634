#pragma once
// The frame of the record tree: holds the tree-list control with its header and scroll bars,
// and tells its parent of every selection change with UWM_TREESELCHANGED (node, item).

#include <QPointer>
#include <QWidget>

#include "records/ItemData.h"

class CVxTreeListCtrl;
class QTreeWidgetItem;

class CVxTLFrame : public QWidget
{
    Q_OBJECT
public:
    explicit CVxTLFrame(QWidget *parent = nullptr);

    // Takes the place of `placeholder` (same parent, geometry and font) and hides it;
    // false when there is no placeholder or it has no parent.
    bool CreateOnPlaceholder(QWidget *placeholder);

    CVxTreeListCtrl *GetTreeCtrl() const { return m_tree; }

    // Where UWM_TREESELCHANGED goes: the frame's parent widget unless another receiver is
    // set (a pane that puts the frame into a splitter names itself here).
    void SetMessageTarget(QObject *target) { m_target = target; }
    QObject *MessageTarget() const;

    // Node and item of a UWM_TREESELCHANGED message's parameters.
    static QTreeWidgetItem *NodeOfMessage(quintptr wParam) { return reinterpret_cast<QTreeWidgetItem *>(wParam); }
    static CItemData *ItemOfMessage(qintptr lParam) { return reinterpret_cast<CItemData *>(lParam); }

private:
    void OnNodeSelected(QTreeWidgetItem *node, CItemData *item);

    CVxTreeListCtrl *m_tree;
    QPointer<QObject> m_target;
};
