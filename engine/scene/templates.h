// Object templates: named builders registered under a resource path (for
// example "ui/UILevelDone"). A copy is built fresh by the template's builder;
// creation calls of the copy run once the whole copy exists.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<GameObject*()>;
    Template(std::string path, Builder build) : path_(std::move(path)), build_(std::move(build)) {}
    const std::string& path() const { return path_; }
    // Name of the template's root object (the last part of its path).
    std::string name() const;
    const Builder& builder() const { return build_; }

private:
    std::string path_;
    Builder build_;
};

namespace templates {
// Registers (or replaces) the template at path.
std::shared_ptr<Template> add(const std::string& path, Template::Builder build);
// The template at path, or none with a logged warning.
std::shared_ptr<Template> get(const std::string& path);
bool has(const std::string& path);
void clear();
}  // namespace templates

// A copy of the template, named after it with " (Clone)" appended.
GameObject* instantiate(const std::shared_ptr<Template>& t, Transform* parent = nullptr);
// A copy of an object that was itself copied from a template: built by the same
// template, then given the original's name + " (Clone)", local pose and active flag.
// Objects without a template are copied as an empty object with the same name.
GameObject* instantiate(GameObject* original, Transform* parent = nullptr);

}  // namespace eng
