#include "Menu.h"

void CMenu::Init(CSceneWork*) {}
