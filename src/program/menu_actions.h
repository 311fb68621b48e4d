// The popup menu items that do their own work: the settings switches, the desktop shortcut,
// About, the guide, the dialogs of the settings menu, the project page of the open card, the
// legend code for the card editor, the SMTP port presets and the card panel's close and
// delete commands.
#pragma once

#include <QString>

#include <cstdint>

namespace pw {

// How much shorter the about box is drawn, in twips.
inline constexpr int16_t kAboutShrink = 2100;

// Runs the work of item `name` (element `index` of an array, -1 for a single item).
void ActMenuItem(const QString& name, int16_t index);

void mitem_createshortcut_Click();
void mitem_contents_Click();
void mitem_about_Click();
void mitem_setalarms_Click();
void mitem_defprint_Click();
void mitem_edittask_Click();
void mitem_job_Click(int16_t index);
void mitem_junj_Click(int16_t index);
void mitem_port_Click(int16_t index);
// "Create Time Card Archive" (0) and "Retrieve Time Card Archive" (1): the workplace panel in its
// archive or retrieve mode.
void mitem_archives_Click(int16_t index);

// The body of the about box for a version major.minor.revision.
QString AboutBody(int major, int minor, int revision);

}  // namespace pw
