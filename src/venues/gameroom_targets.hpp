#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

class Allgamedatanodestory;
class Gameroommove;

// The game room's tap targets: each sends the walker to its fixed point.
class Gameroomtap : public Behaviour {
  public:
    void start() override;
    void onTap() override;

  protected:
    // The point number of `Gameroommove::clickdoormove`.
    virtual int walkPoint() const = 0;

  private:
    Gameroommove* ground = nullptr;
};

class Gamerdoor : public Gameroomtap {
  public:
    static constexpr std::string_view kTypeName = "Gamerdoor";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    int walkPoint() const override { return 1; }
};

class Gamerffood : public Gameroomtap {
  public:
    static constexpr std::string_view kTypeName = "Gamerffood";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    int walkPoint() const override { return 2; }
};

class Gameroomtable : public Gameroomtap {
  public:
    static constexpr std::string_view kTypeName = "Gameroomtable";
    std::string_view typeName() const override { return kTypeName; }
    // Taken from the object's name: "Table2" and its parts ("Table2Sign") belong to table 2.
    int tablenumber = 0;
    void start() override;

  protected:
    int walkPoint() const override { return tablenumber + 2; }
};

// On the walker "Cube": what touching the door, a table or the counter does.
class Gameroomman : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "Gameroomman";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    void onContact(SceneObject& other) override;

  private:
    Gameroommove* ground = nullptr;
    Allgamedatanodestory* alldata = nullptr;
};

}  // namespace hk
