#include "LobbyScene.h"

void CLobbyScene::Init(CSceneWork*) {}
