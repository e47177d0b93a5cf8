#include "GameScene.h"

#include "ScenePictures.h"

void CGameScene::Exit(CSceneWork*) { ReleaseAll(); }

std::vector<std::string> CGameScene::PictureSources() const { return PictureSourcesOf(GetName()); }
