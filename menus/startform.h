#pragma once

#include "platform/form.h"

class QAction;
class QMenu;
class QMenuBar;

// The main menu and start-up window: one picture whose painted entries are click areas
// that open the sub-menus, the magazine window and an about box; its menu bar holds a
// second about box and Exit. The program ends only here.
class Startform : public Form {
    Q_OBJECT
public:
    Startform();

    void TessalyTessaly_Click();
    void Form_Load() override;
    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Image4_Click();
    void Image5_Click();
    void Image6_Click();
    void Image8_Click();
    void mnuExit_Click();

    QMenuBar *MenuBar = nullptr;
    QMenu *Tessaly = nullptr;
    QAction *TessalyTessaly = nullptr;
    QAction *mnuexit = nullptr;

    QWidget *Image1 = nullptr;
    QWidget *Image2 = nullptr;
    QWidget *Image3 = nullptr;
    QWidget *Image4 = nullptr;
    QWidget *Image5 = nullptr;
    QWidget *Image6 = nullptr;
    QWidget *Image8 = nullptr;

protected:
    void Form_Unload() override;

private:
    void createMenus();
    void createClickAreas();
    // The last lines of both about boxes.
    void appendPublisherAddress();
};
