#include "LogoScene.h"

void CLogoScene::Init(CSceneWork*) {}
