/*
 * Reads the stored captions of the free contact fields and puts them on the labels of a dialog.
 * LoadFieldLabels gets a map from ReadFieldLabels and looks up the target of each entry with
 * FindControl, so a field without a row is never touched.
 */
#include "records/FieldLabels.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"

#include <QLabel>
#include <QWidget>

QMap<int, QString> ReadFieldLabels(CHybridDatabase &database)
{
    QMap<int, QString> labels;
    if (!database.IsOpen())
        return labels;
    try {
        CHybridRecordset rs(&database);
        rs.Open(QString::fromLatin1(RecordStatements::kFieldLabels));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = rs.GetLong(0);
            // Other ids have no label; if an id occurs twice, the later row wins.
            if (id >= 0 && id <= 9)
                labels.insert(int(id), rs.GetString(1));
        }
        rs.Close();
    } catch (const CDBException &) {
        // A query that does not open leaves the dialog's own captions.
        return {};
    }
    return labels;
}

QWidget *FindControl(QWidget *dialog, int id)
{
    if (!dialog)
        return nullptr;
    const QList<QWidget *> children = dialog->findChildren<QWidget *>();
    for (QWidget *child : children) {
        const QVariant value = child->property("controlId");
        // A widget without the property would convert to 0 and wrongly match id 0.
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}

void LoadFieldLabels(CHybridDatabase &database, QWidget *dialog)
{
    if (!dialog)
        return;
    const QMap<int, QString> labels = ReadFieldLabels(database);
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (auto *label = qobject_cast<QLabel *>(FindControl(dialog, FieldLabelControlBase + it.key()))) {
            // A caption is typed text, so markup in it is shown literally.
            label->setTextFormat(Qt::PlainText);
            label->setText(it.value());
        }
    }
}
