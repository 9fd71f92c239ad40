#pragma once
#include <QString>

class QComboBox;

// The relation list of a filter condition: "*", "=", "!=", ">", ">=", "<", "<=", the first
// chosen.
namespace VyDlgFilterRelations
{
void fill(QComboBox* box);
// Chooses the item whose text is exactly `relation`; none when no item has it.
void select(QComboBox* box, const QString& relation);
} // namespace VyDlgFilterRelations
