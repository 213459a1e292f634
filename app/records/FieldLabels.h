#pragma once
// The captions of the ten free contact fields, kept in table FieldDes (field_id 0 to 9).

#include <QMap>
#include <QString>

class CHybridDatabase;
class QWidget;

// Control id of the static that shows the caption of field_id 0; field_id k is shown by
// control FieldLabelControlBase + k.
constexpr int FieldLabelControlBase = 1127;

// Captions by field_id; empty when the database is closed or the query fails.
QMap<int, QString> ReadFieldLabels(CHybridDatabase &database);

// Puts the stored captions into the dialog's labels whose "controlId" property is
// FieldLabelControlBase + field_id; labels without a stored caption keep their text.
void LoadFieldLabels(CHybridDatabase &database, QWidget *dialog);

// The child of `dialog` whose "controlId" property is `id`, or null.
QWidget *FindControl(QWidget *dialog, int id);
