#pragma once
#include <QLabel>

// The title of a section of a dialog: its text in bold.
class CVyQtTitleLabel : public QLabel
{
public:
  explicit CVyQtTitleLabel(QWidget* parent = nullptr);
};
