#include "GameScene.h"

void CGameScene::Exit(CSceneWork*) { ReleaseAll(); }
