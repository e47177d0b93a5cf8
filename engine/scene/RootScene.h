#pragma once
// CRootScene: the base of every scene. It carries the scene's registry of named
// drawable objects (owned from a successful AddObject until ReleaseAll), its
// own texture store, and the operations the scene manager and the input side
// call. Layers are drawn from the highest number down, so a lower number lies
// on top; within a layer, objects go in byte-wise name order.
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "draw/TextureStore.h"

class CKivObject;
class CKivPlane;
class CSceneWork;
struct KivUiWindow;  // UI toolkit window; no scene of the game creates one

class CRootScene {
public:
    CRootScene() = default;
    virtual ~CRootScene();
    CRootScene(const CRootScene&) = delete;
    CRootScene& operator=(const CRootScene&) = delete;

    // --- Scene operations ---
    virtual void Init(CSceneWork* manager) = 0;
    virtual void Update(CSceneWork* manager, float seconds);  // the registry update
    virtual void Draw(CSceneWork* manager);                   // the registry draw
    virtual void Exit(CSceneWork* manager) = 0;
    virtual void OnClick(int x, int y, int button) = 0;  // window pixels; 0 left, 1 right
    virtual void OnMouseUp(int x, int y, int button) = 0;
    virtual void OnMouseMove(int x, int y) = 0;
    virtual unsigned OnMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
    // The pictures Init loads, as paths of files and of folders (then every
    // PNG directly inside), decoded ahead during the fade into the scene. A
    // picture left out still loads, only at the switch itself.
    virtual std::vector<std::string> PictureSources() const { return {}; }
    // The sound files Init opens, decoded ahead the same way.
    virtual std::vector<std::string> SoundSources() const { return {}; }

    // --- Registry ---
    // The object, or null when refused: a null object, a duplicate name in any
    // layer, or an animation or number whose pictures failed (those are deleted).
    CKivObject* AddObject(int layer, const std::string& name, CKivObject* object);
    // Key = decimal number followed by name (3 and "Copy" give "3Copy").
    CKivObject* AddNumberedObject(int layer, int number, const std::string& name, CKivObject* object);
    CKivObject* FindObject(const std::string& name) const;
    CKivObject* FindNumberedObject(int number, const std::string& name) const;
    CKivPlane* FindPlane(const std::string& name) const;  // FindObject as a plane
    // The plane under window pixel (x, y) by a camera ray; layer -1 means all layers.
    CKivPlane* Pick(int x, int y, int layer) const;
    void ReleaseAll();  // deletes every object and window, then the scene's textures

    int LoadSceneTexture(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet);
    void ReleaseSceneTextures();
    const TextureStore& GetTextureStore() const { return textures; }

    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    const std::map<int, std::map<std::string, CKivObject*>>& GetObjects() const { return objects; }
    size_t ObjectCount() const;
    // False when the registry draw, as the objects stand now, gives the same
    // pixels with the depth test off (the draw then leaves it off).
    bool DepthTestMatters() const;

    // UI window hooks: the game creates no window, so these lists stay empty.
    KivUiWindow* GetActiveWindow() const { return activeWindow; }
    void TrackPointer(int, int) {}
    void PressActiveWindow(int x, int y);

private:
    std::string name;
    std::map<int, std::map<std::string, CKivObject*>> objects;
    // The same objects by key alone (a key is taken once across all layers),
    // for the lookups levels make every frame.
    std::unordered_map<std::string, CKivObject*> byKey;
    TextureStore textures;
    std::map<std::string, KivUiWindow*> windows;
    std::list<KivUiWindow*> windowsKind0;
    std::list<KivUiWindow*> windowsKind1;
    KivUiWindow* activeWindow = nullptr;
    void* captureControl = nullptr;
};
