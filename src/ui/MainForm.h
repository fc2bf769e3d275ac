#pragma once

#include <QMainWindow>

// The program's main window. Placeholder: the application-shell work replaces it.
class MainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;
};
