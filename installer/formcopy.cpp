#include "installer/formcopy.h"

// Placeholder until the installer window lands.
FormCopy::FormCopy() : Form("FormCopy") {}
void FormCopy::Form_Load() {}
void FormCopy::Drive1_Change() {}
void FormCopy::Dir1_Change() {}
void FormCopy::Command3_Click() {}
void FormCopy::Form_Unload() {}
void FormCopy::DisableMenuForm() {}
void FormCopy::EnableMenuForm() {}
