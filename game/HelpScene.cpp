#include "HelpScene.h"

void CHelpScene::Init(CSceneWork*) {}
