/*
 * Builds the about box and runs its links. The constructor places the controls, makes the cancel
 * button answer Esc, and routes each control's events to a member procedure. Form_Load then turns
 * the three right-hand labels into blue, underlined links. A click on a link asks the main window
 * to open its help topic, and hovering turns the link red.
 */
#include "mainwindow/about_dialog.h"

#include <string>

#include "mainwindow/form1.h"
#include "mainwindow/web_links.h"
#include "platform/controls/design_table.h"

about1::about1(Form1& main) : Form(main.services(), "about1"), main_(main) {
    setCaption("关于");
    setInnerSize(5400, 2760);
    setFixedBorder(true);
    setStartPosition(platform::StartPosition::CenterScreen);

    // The three link labels start with empty captions; Form_Load fills them when the box loads.
    platform::applyDesign({
        {Label1, std::string(Version), 240, 240, 4920, 375},
        {Label2, "作者的网站：", 240, 840, 1440, 300},
        {Label7, "", 1800, 840, 3360, 300},
        {Label3, "网址大全：", 240, 1260, 1440, 300},
        {Label9, "", 1800, 1260, 3360, 300},
        {Label4, "电子书库：", 240, 1680, 1440, 300},
        {Label10, "", 1800, 1680, 3360, 300},
        {CancelButton, "取消", 4080, 2220, 1080, 375},
    });
    // Esc then fires CancelButton's Click, which unloads the box.
    CancelButton.setCancel(true);

    CancelButton.Click = [this] { CancelButton_Click(); };
    Label7.Click = [this] { Label7_Click(); };
    Label9.Click = [this] { Label9_Click(); };
    Label10.Click = [this] { Label10_Click(); };
    // The pointer's button, shift and coordinates are ignored; any movement over the link
    // recolours it.
    Label7.MouseMove = [this](int, int, double, double) { Label7_MouseMove(); };
    Label9.MouseMove = [this](int, int, double, double) { Label9_MouseMove(); };
    Label10.MouseMove = [this](int, int, double, double) { Label10_MouseMove(); };
}

void about1::Form_Load() {
    // The program has no web site: each link says so and opens the help
    // page's topic that tells it.
    for (platform::Label* label : {&Label7, &Label9, &Label10}) {
        // Auto-size lets each label fit the caption set below rather than its designed width.
        label->setAutoSize(true);
        label->setForeColor(LinkColor);
        label->setFontUnderline(true);
        label->setCaption(std::string(NoSiteCaption));
    }
}

void about1::Label7_Click() { main_.openHelpTopic(weblinks::NoSite); }
void about1::Label9_Click() { main_.openHelpTopic(weblinks::NoSite); }
void about1::Label10_Click() { main_.openHelpTopic(weblinks::NoSite); }

// Nothing here resets the colour, so a link stays red until Form_Load sets LinkColor again.
void about1::Label7_MouseMove() { Label7.setForeColor(HoverColor); }
void about1::Label9_MouseMove() { Label9.setForeColor(HoverColor); }
void about1::Label10_MouseMove() { Label10.setForeColor(HoverColor); }

void about1::CancelButton_Click() { unload(); }
