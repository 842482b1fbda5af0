// Lifecycle contracts the container drives. List them among the contracts of a binding:
//
//   c.Bind<IGachaNotifications, di::IInitializable, di::IDisposable>()
//       .To<GachaNotifications>().AsSingle();
//
// After FinishInstall the container calls Initialize on every such instance in binding order;
// at teardown (Container::Dispose or its destructor) it calls Dispose in reverse binding order,
// once per instance.
#pragma once

namespace di {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace di
