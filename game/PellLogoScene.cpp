#include "PellLogoScene.h"

void CPellLogoScene::Init(CSceneWork*) {}
