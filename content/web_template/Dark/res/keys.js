// Arrow keys turn the pages: left the previous, right the next; Escape goes
// up from a photo to its index page.
document.addEventListener('keydown', function (event) {
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
    return;
  }
  var selector = {
    ArrowLeft: 'a[rel="prev"]',
    ArrowRight: 'a[rel="next"]',
    Escape: 'a.up'
  }[event.key];
  var link = selector ? document.querySelector(selector) : null;
  if (link) {
    link.click();
  }
});
