document.documentElement.setAttribute('data-page-marking-extension', 'ran');
