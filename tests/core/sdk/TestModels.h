#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "core/sdk/VonoModel.h"

namespace qx::test {

// A model held by another.
class TestAlbum : public VonoModel {
public:
    using VonoModel::VonoModel;
};

// A model with a field of each kind (public so that tests can look at them).
class TestSong : public VonoModel {
public:
    using VonoModel::VonoModel;

    std::string _title;
    double _plays = 0;
    int _rank = 0;
    bool _liked = false;
    std::vector<std::string> _tags;
    Value _extra;
    std::shared_ptr<TestAlbum> _album;
    std::vector<std::shared_ptr<TestAlbum>> _albums;

    const ModelFields& fields() const override {
        static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                             .add("_title", &TestSong::_title)
                                             .add("_plays", &TestSong::_plays)
                                             .add("_rank", &TestSong::_rank)
                                             .add("_liked", &TestSong::_liked)
                                             .add("_tags", &TestSong::_tags)
                                             .add("_extra", &TestSong::_extra)
                                             .add("_album", &TestSong::_album)
                                             .add("_albums", &TestSong::_albums);
        return table;
    }
};

// A subclass that records its own removal before the base removes it.
class TestLiveSong : public TestSong {
public:
    using TestSong::TestSong;

    int removals = 0;

    VonoModelPtr remove(VonoSdkKey key) override {
        ++removals;
        return TestSong::remove(key);
    }
};

// A new model that is already idle.
template <class T>
std::shared_ptr<T> idle(const std::string& id) {
    auto m = std::make_shared<T>(id);
    m->setState(vono_sdk, VonoModel::STATE_IDLE);
    return m;
}

}  // namespace qx::test
