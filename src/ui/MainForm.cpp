#include "MainForm.h"

MainForm::MainForm(QWidget *parent) : QMainWindow(parent) {}
MainForm::~MainForm() = default;
