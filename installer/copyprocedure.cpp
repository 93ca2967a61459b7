#include "installer/formcopy.h"

// Placeholder until the copy procedure lands.
void FormCopy::cmdStart_Click() {}
